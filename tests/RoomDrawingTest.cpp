/*
 * Checks, quad by quad, what Room::build appends to the room and figure layers, and what addQuad
 * and addInventoryRow append to a layer. quadsOf reads a layer back into positions, sheet corners
 * and sizes, while the small piece functions turn a cell into the quad expected there, so that
 * most expectations are written in cells instead of pixels. The rows of drawCases run through
 * BuildsRoom, which places the hero, builds once and compares both layers. The comparisons include
 * the order of the quads, because a later quad is painted over an earlier one. The separate tests
 * after the table cover a full room, appending to a used layer, the inventory row and the four
 * corners of a single quad.
 */
#include "dungeon/RoomDrawing.h"
#include "dungeon/GridRules.h"
#include "dungeon/Room.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One addQuad call as read back from a layer: position, sheet corner, size.
struct Quad {
    // The size is measured on the target, from the vertex positions. The sheet side is kept only
    // as its first corner, so two quads that differ just in how much of the sheet they take
    // compare equal here.
    int x, y, u, v, w, h;
    bool operator==(const Quad& o) const {
        return x == o.x && y == o.y && u == o.u && v == o.v && w == o.w && h == o.h;
    }
};

// GoogleTest finds this by argument lookup and uses it in failure messages; without it a mismatch
// would show the raw bytes of the struct.
void PrintTo(const Quad& q, std::ostream* out) {
    *out << "(" << q.x << "," << q.y << ") from (" << q.u << "," << q.v << ") " << q.w << "x"
         << q.h;
}

// Takes four vertices at a time and needs only the first and third, which are opposite corners:
// for addQuad(layer, 10, 20, 30, 40, 5, 6) they are (10, 20) and (15, 26), giving the size 5 x 6.
// This relies on the corner order that QuadCornersRunClockwiseInWhite checks.
std::vector<Quad> quadsOf(const sf::VertexArray& layer) {
    std::vector<Quad> quads;
    // The bound adds 3 to i instead of subtracting from the count, which is unsigned and would
    // wrap round on an empty layer. One to three vertices left over at the end are ignored.
    for (std::size_t i = 0; i + 3 < layer.getVertexCount(); i += 4) {
        const sf::Vertex& a = layer[i];
        const sf::Vertex& c = layer[i + 2];
        quads.push_back({int(a.position.x), int(a.position.y), int(a.texCoords.x),
                         int(a.texCoords.y), int(c.position.x - a.position.x),
                         int(c.position.y - a.position.y)});
    }
    return quads;
}

// These four quads open the room layer whatever the room holds, even one without floor, as the
// case NoFloorNoPieces shows. They are compared like the rest, so moving a piece of the frame
// means changing it here.
const std::vector<Quad> frame = {{192, 8, 168, 0, 40, 27},
                                 {8, 8, 216, 0, 8, 32},
                                 {48, 160, 72, 72, 16, 40},
                                 {194, 160, 72, 72, 16, 40}};

// Takes its argument by value, so the frame goes in front of a copy and the test case stays as it
// was.
std::vector<Quad> framed(std::vector<Quad> pieces) {
    pieces.insert(pieces.begin(), frame.begin(), frame.end());
    return pieces;
}

// The plain pieces of the cell (x, y). Cell corners step 16 right and 8 down along x, 16 left and
// 8 down along y, from (112, 0) for (0, 0).
int cornerX(int x, int y) {
    // Cell (0, 6) gives 16 and cell (6, 0) gives 208, the outermost corners of a 7 x 7 room. Cells
    // with the same x - y share a column on the screen, and those with the same x + y share a
    // height.
    return 112 + 16 * (x - y);
}
int cornerY(int x, int y) {
    return 8 * (x + y);
}
Quad floorOf(int x, int y) {
    // The cell corner is where the walls begin, so the floor starts 32 further down. A wall is 40
    // high and thus reaches 8 into the floor picture.
    return {cornerX(x, y), cornerY(x, y) + 32, 0, 0, 32, 24};
}
Quad leftWallOf(int x, int y) { // toward x - 1
    return {cornerX(x, y), cornerY(x, y), 0, 24, 16, 40};
}
Quad backWallOf(int x, int y) { // toward y - 1
    // Each wall covers half of the 32 wide cell: the left wall the first 16, this one the other
    // 16.
    return {cornerX(x, y) + 16, cornerY(x, y), 16, 24, 16, 40};
}
// A figure standing on (x, y), drawn from the sheet corner (u, v).
Quad figureOn(int x, int y, int u, int v) {
    // Starting 12 below the corner, a 32 high figure ends at 44, halfway down the floor picture,
    // which runs from 32 to 56.
    return {cornerX(x, y), cornerY(x, y) + 12, u, v, 32, 32};
}
// An object's icon lying on (x, y), lifted by its own height.
Quad iconOn(int x, int y, int u, int lift) {
    // Adding 8 centres the 16 wide icon on the 32 wide cell. On cell (2, 2) with a lift of 6 the
    // icon lies at (120, 58): 112 + 8 across and 32 + 32 - 6 down.
    return {cornerX(x, y) + 8, cornerY(x, y) + 32 - lift, u, 152, 16, 16};
}

// These constants have to stay above drawCases, which copies them: globals of one source file are
// initialised from top to bottom.
const Quad floor00 = floorOf(0, 0);
const Quad leftWall00 = leftWallOf(0, 0);
const Quad backWall00 = backWallOf(0, 0);

// Writes every tile of the grid, 1 inside the w x h corner at (0, 0) and 0 elsewhere, so nothing
// depends on what a new Room holds. With 0 x 0 no cell is floor.
Room roomOf(int w, int h) {
    Room room;
    for (int y = 0; y < roomSize; ++y)
        for (int x = 0; x < roomSize; ++x)
            room.tiles[y * roomSize + x] = x < w && y < h;
    room.w = w;
    room.h = h;
    return room;
}

// Copying a room forgets the hero, so the hero's place is applied to the test's own copy.
struct Hero {
    // The values of -1 stand for no hero: cases that leave this out expect no hero figure.
    int x = -1, y = -1, dir = -1;
};

struct DrawCase {
    const char* name;
    Room room;
    std::vector<Quad> roomLayer; // after the frame
    std::vector<Quad> figureLayer;
    Hero hero = {};
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

class BuildsRoom : public ::testing::TestWithParam<DrawCase> {};

// The hero has to be set on the copy before build, which reads the room as it stands at that
// moment. Both layers start empty, so the quads compared are those of this one call.
TEST_P(BuildsRoom, Quads) {
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    Room room = GetParam().room;
    room.heroX = GetParam().hero.x;
    room.heroY = GetParam().hero.y;
    room.heroDir = GetParam().hero.dir;
    room.build(roomLayer, figureLayer);
    EXPECT_EQ(quadsOf(roomLayer), framed(GetParam().roomLayer));
    EXPECT_EQ(quadsOf(figureLayer), GetParam().figureLayer);
}

// A 1 x 1 room with a link of the type over the edge dir.
Room withLink(int dir, int type) {
    // The link's cell is not set, so the cases count on a new RoomLink lying on (0, 0), the only
    // floor cell here. All four edges of that cell lead off the floor.
    Room room = roomOf(1, 1);
    RoomLink link;
    link.dir = dir;
    link.type = type;
    room.links.push_back(link);
    return room;
}

// An enemy of the kind on (x, y) facing dir, with hit points left.
Enemy living(int x, int y, int kind, int dir) {
    Enemy enemy;
    enemy.x = x;
    enemy.y = y;
    enemy.type = kind;
    enemy.dir = dir;
    enemy.hp = 1;
    return enemy;
}

// One killed on (x, y), lying there.
Enemy corpse(int x, int y, int kind) {
    Enemy enemy = living(x, y, kind, deadFacing);
    enemy.hp = 0;
    return enemy;
}

// Appends in the order given, which matters where several enemies share a cell: of two living ones
// only the first listed is drawn.
Room withEnemies(Room room, const std::vector<Enemy>& enemies) {
    room.enemies.insert(room.enemies.end(), enemies.begin(), enemies.end());
    return room;
}

// Cell (3, 0) becomes a hole in the middle of the row. The expected quads give (4, 0) no wall
// toward the hole: left walls belong to column 0, not to each cell whose neighbour is missing.
Room brokenBackRow() {
    Room room = roomOf(7, 1);
    room.tiles[3] = 0;
    return room;
}

// The link sits on (0, 1) and points at (0, 0), which is floor. The case expects no stairs picture
// there, yet the floor of (0, 1) is left out all the same, so the only piece of that cell is its
// left wall at (96, 8).
Room stairsBehindFloor() {
    Room room = roomOf(1, 2);
    RoomLink stairs;
    stairs.y = 1;
    stairs.dir = TowardYMinus;
    stairs.type = WalkOn;
    room.links.push_back(stairs);
    return room;
}

Room objectsOfEveryType() {
    Room room = roomOf(1, 1);
    room.tiles[0] = 0; // objects are drawn whatever the floor
    // Thirteen types land on one cell and nine icons are expected: one potion is hidden by the
    // other, and three types have no picture on the floor.
    for (int type = -1; type <= 11; ++type)
        room.addObject({1, 0, type, 0});
    return withEnemies(room, {living(0, 0, 0, TowardYPlus)}); // no floor: the enemy is not drawn
}

// Stacks on two cells, and one potion alone: of each picture on a cell only the last is drawn, in
// its own place in the order, whatever lies between.
Room stackedObjects() {
    Room room = roomOf(1, 1);
    room.tiles[0] = 0;
    // Counting from 0, the objects drawn are 3, 4, 6 and 7: the lone potion on (3, 1), the last
    // potion on (2, 2), the second key on (4, 4) and the last key on (2, 2). Both kinds of potion
    // share a picture, so the harmful one replaces the healing ones before it.
    for (const RoomObject& object : std::vector<RoomObject>{{2, 2, HealingPotion, 5},
                                                            {2, 2, Key, 0},
                                                            {2, 2, HealingPotion, 3},
                                                            {3, 1, HealingPotion, 1},
                                                            {2, 2, HarmfulPotion, -2},
                                                            {4, 4, Key, 0},
                                                            {4, 4, Key, 0},
                                                            {2, 2, Key, 0}})
        room.addObject(object);
    return room;
}

// Links toward x - 1 (3) and y - 1 (0) replace a wall in the room layer, while those toward x + 1
// (2) and y + 1 (1) add doors and openings to the figure layer, where a plain edge adds nothing.
// Stairs over edges 0 and 2 also take away the cell's floor. The smallest and largest int as a
// type check that an unknown type falls back to a wall without being used as an index.
const DrawCase drawCases[] = {
    {"SingleCell", roomOf(1, 1), {floor00, leftWall00, backWall00}, {}},
    {"NoFloorNoPieces", roomOf(0, 0), {}, {}},
    {"BrokenBackRow",
     brokenBackRow(),
     {floor00, leftWall00, backWall00, floorOf(1, 0), backWallOf(1, 0), floorOf(2, 0),
      backWallOf(2, 0), // (3, 0) is a hole
      floorOf(4, 0), backWallOf(4, 0), floorOf(5, 0), backWallOf(5, 0), floorOf(6, 0),
      backWallOf(6, 0)},
     {}},
    {"StairsBehindFloorShowNothing",
     stairsBehindFloor(),
     {floor00, leftWall00, backWall00, {96, 8, 0, 24, 16, 40}},
     {}},
    // Each link type on each edge of the single cell.
    {"LeftOpen", withLink(3, 0), {floor00, {106, 24, 80, 0, 16, 16}, backWall00}, {}},
    {"LeftPassage", withLink(3, 1), {floor00, {112, 0, 64, 24, 16, 40}, backWall00}, {}},
    {"LeftStairs",
     withLink(3, 2),
     {floor00, {112, 0, 96, 24, 16, 40}, {112, 32, 96, 0, 32, 24}, backWall00},
     {}},
    {"LeftDoor", withLink(3, 3), {floor00, {112, 0, 32, 24, 16, 40}, backWall00}, {}},
    {"LeftLocked", withLink(3, 4), {floor00, {112, 0, 32, 64, 16, 40}, backWall00}, {}},
    {"LeftUnknownTypeIsWall", withLink(3, 9), {floor00, leftWall00, backWall00}, {}},
    {"LeftLargestTypeIsWall",
     withLink(3, std::numeric_limits<int>::max()),
     {floor00, leftWall00, backWall00},
     {}},
    {"LeftSmallestTypeIsWall",
     withLink(3, std::numeric_limits<int>::min()),
     {floor00, leftWall00, backWall00},
     {}},
    {"BackOpen", withLink(0, 0), {floor00, leftWall00, {136, 24, 64, 0, 16, 16}}, {}},
    {"BackPassage", withLink(0, 1), {floor00, leftWall00, {128, 0, 80, 24, 16, 40}}, {}},
    {"BackStairs",
     withLink(0, 2),
     {leftWall00, {128, 0, 112, 24, 16, 40}, {112, 32, 128, 0, 32, 24}},
     {}},
    {"BackDoor", withLink(0, 3), {floor00, leftWall00, {128, 0, 48, 24, 16, 40}}, {}},
    {"BackLocked", withLink(0, 4), {floor00, leftWall00, {128, 0, 48, 65, 16, 40}}, {}},
    {"RightOpen", withLink(2, 0), {floor00, leftWall00, backWall00}, {{136, 48, 32, 0, 16, 16}}},
    {"RightPassage", withLink(2, 1), {floor00, leftWall00, backWall00}, {}},
    {"RightStairs", withLink(2, 2), {leftWall00, backWall00}, {}},
    {"RightDoor", withLink(2, 3), {floor00, leftWall00, backWall00}, {{127, 8, 0, 64, 16, 40}}},
    {"RightLocked", withLink(2, 4), {floor00, leftWall00, backWall00}, {{127, 8, 32, 104, 16, 40}}},
    {"FrontOpen", withLink(1, 0), {floor00, leftWall00, backWall00}, {{104, 48, 48, 0, 16, 16}}},
    {"FrontPassage", withLink(1, 1), {floor00, leftWall00, backWall00}, {}},
    {"FrontStairs", withLink(1, 2), {floor00, leftWall00, backWall00}, {}},
    {"FrontDoor", withLink(1, 3), {floor00, leftWall00, backWall00}, {{112, 7, 16, 64, 16, 40}}},
    {"FrontLocked", withLink(1, 4), {floor00, leftWall00, backWall00}, {{112, 7, 48, 104, 16, 40}}},
    {"CorpseThenEnemyThenHero",
     withEnemies(roomOf(1, 1), {living(0, 0, 2, TowardYPlus),    // listed first
                                corpse(0, 0, 0),                 // drawn first
                                living(0, 0, 1, TowardYMinus)}), // a second living one is not drawn
     {floor00, leftWall00, backWall00},
     {figureOn(0, 0, 225, 104), figureOn(0, 0, 1, 256), figureOn(0, 0, 97, 104)},
     {0, 0, TowardXPlus}},
    {"EnemyFacingsAndCorpses",
     withEnemies(roomOf(4, 1), {living(0, 0, 0, TowardYMinus), living(1, 0, 1, TowardXMinus),
                                corpse(2, 0, 2), corpse(3, 0, 1)}),
     {floor00, leftWall00, backWall00, floorOf(1, 0), backWallOf(1, 0), floorOf(2, 0),
      backWallOf(2, 0), floorOf(3, 0), backWallOf(3, 0)},
     {figureOn(0, 0, 97, 224), figureOn(1, 0, 65, 192), figureOn(2, 0, 191, 104),
      figureOn(3, 0, 191, 104)}},
    // A hero or an enemy facing outside 0..4, or an enemy of a kind outside 0..2, has no sprite.
    {"FacingsWithoutSpriteAreLeftOut",
     withEnemies(roomOf(1, 1), {living(0, 0, 0, 7)}),
     {floor00, leftWall00, backWall00},
     {},
     {0, 0, 9}},
    {"EnemyKindWithoutSpriteIsLeftOut",
     withEnemies(roomOf(1, 1), {living(0, 0, 5, TowardYPlus)}),
     {floor00, leftWall00, backWall00},
     {},
     {0, 0, 9}},
    {"DeadHero",
     roomOf(1, 1),
     {floor00, leftWall00, backWall00},
     {figureOn(0, 0, 191, 104)},
     {0, 0, deadFacing}},
    {"ObjectsOfEveryType",
     objectsOfEveryType(),
     // Both potions lie as one picture: the healing one under the harmful one is left out.
     {iconOn(1, 0, 0, 6), iconOn(1, 0, 16, 6), iconOn(1, 0, 32, 2), iconOn(1, 0, 112, 2),
      iconOn(1, 0, 48, 2), iconOn(1, 0, 64, 2), iconOn(1, 0, 80, 2), iconOn(1, 0, 96, 6),
      iconOn(1, 0, 128, 6)},
     {}},
    {"StackedObjectsShowTheLastOfEachPicture",
     stackedObjects(),
     {iconOn(3, 1, 16, 6), iconOn(2, 2, 16, 6), iconOn(4, 4, 0, 6), iconOn(2, 2, 0, 6)},
     {}},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Room, BuildsRoom, ::testing::ValuesIn(drawCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sorts the quads by sheet corner: (0, 0) is floor and row 24 is wall. No piece of the frame
// starts at either, so the frame drops out without being skipped by position. That leaves 49
// floors and 14 walls, seven along each back edge.
TEST(RoomDrawing, FullRoomHasBackWallsOnly) {
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    roomOf(7, 7).build(roomLayer, figureLayer);
    std::vector<Quad> walls;
    int floors = 0;
    for (const Quad& q : quadsOf(roomLayer)) {
        if (q.u == 0 && q.v == 0)
            ++floors;
        else if (q.v == 24)
            walls.push_back(q);
    }
    // Column 0 carries the walls toward x - 1, row 0 those toward y - 1; cell (0, 0) both.
    std::vector<Quad> expected;
    // x is the outer loop because build goes column by column, and the left wall comes before the
    // back wall on (0, 0); swapping either would fail the comparison though the same walls were
    // drawn.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y) {
            if (x == 0)
                expected.push_back(leftWallOf(x, y));
            if (y == 0)
                expected.push_back(backWallOf(x, y));
        }
    EXPECT_EQ(floors, 49);
    EXPECT_EQ(walls, expected);
    EXPECT_EQ(figureLayer.getVertexCount(), 0u) << "front edges have no plain walls";
}

// One quad is put into the figure layer beforehand. Finding exactly four vertices afterwards shows
// both that build kept it and that a plain room adds no figures.
TEST(RoomDrawing, BuildAppendsAndCellsRunColumnByColumn) {
    Room room = roomOf(2, 2);
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    addQuad(figureLayer, 1, 2, 3, 4, 5, 6);
    room.build(roomLayer, figureLayer);
    EXPECT_EQ(figureLayer.getVertexCount(), 4u) << "build does not clear";
    std::vector<Quad> floors;
    for (const Quad& q : quadsOf(roomLayer))
        if (q.u == 0 && q.v == 0)
            floors.push_back(q);
    // (0, 0), (0, 1), (1, 0), (1, 1)
    EXPECT_EQ(floors,
              (std::vector<Quad>{floorOf(0, 0), floorOf(0, 1), floorOf(1, 0), floorOf(1, 1)}));
}

// Slot i lies at x = 64 + 16 * i. Type 12 in slot 1 has no icon but still takes up x = 80, so type
// 1 in slot 2 appears at 96. Type -1 in the last slot draws nothing either, which leaves eleven
// icons for thirteen objects.
TEST(RoomDrawing, InventoryIconsKeepTheirSlots) {
    std::vector<RoomObject> inventory;
    for (int type : {0, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1})
        inventory.push_back({0, 0, type, 0});
    sf::VertexArray layer(sf::Quads);
    addInventoryRow(layer, inventory);
    EXPECT_EQ(quadsOf(layer), (std::vector<Quad>{{64, 168, 0, 168, 16, 16},
                                                 {96, 168, 16, 168, 16, 16},
                                                 {112, 168, 32, 168, 16, 16},
                                                 {128, 168, 32, 152, 16, 16},
                                                 {144, 168, 48, 168, 16, 16},
                                                 {160, 168, 48, 152, 16, 16},
                                                 {176, 168, 144, 152, 16, 16},
                                                 {192, 168, 64, 152, 16, 16},
                                                 {208, 168, 80, 152, 16, 16},
                                                 {224, 168, 64, 168, 16, 16},
                                                 {240, 168, 80, 168, 16, 16}}));
}

TEST(RoomDrawing, QuadCornersRunClockwiseInWhite) {
    sf::VertexArray layer(sf::Quads);
    addQuad(layer, 10, 20, 30, 40, 5, 6);
    // Has to be an ASSERT, since the loop below indexes four vertices and must not run on a
    // shorter layer.
    ASSERT_EQ(layer.getVertexCount(), 4u);
    const sf::Vector2f positions[] = {{10, 20}, {15, 20}, {15, 26}, {10, 26}};
    const sf::Vector2f corners[] = {{30, 40}, {35, 40}, {35, 46}, {30, 46}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(layer[i].position, positions[i]) << i;
        EXPECT_EQ(layer[i].texCoords, corners[i]) << i;
        EXPECT_EQ(layer[i].color, sf::Color::White) << i;
    }
}

} // namespace

#include "dungeon/RoomDrawing.h"

#include "dungeon/Room.h"
#include "dungeon/RoomShape.h"

#include <array>

namespace {

// The top-left corner of a sprite-sheet region.
struct Piece {
    int u;
    int v;
};

constexpr int noLinkType = -1;

constexpr int figureSize = 32;
constexpr int wallWidth = 16;
constexpr int wallHeight = 40;
constexpr int iconSize = 16;

// Hero sprites by facing 0..3, then the dead hero.
constexpr std::array<Piece, 5> heroPieces{
    {{161, 104}, {65, 104}, {97, 104}, {129, 104}, {191, 104}}};

// Enemy facings 0..3 share these columns; the row depends on the kind.
constexpr std::array<int, 4> enemyColumns{97, 1, 33, 65};
constexpr std::array<int, 3> enemyRows{224, 192, 256};
constexpr std::array<Piece, 3> enemyCorpses{{{225, 104}, {191, 104}, {191, 104}}};

struct ObjectPicture {
    int u; // -1: not drawn
    int lift;
};
constexpr std::array<ObjectPicture, 11> objectPictures{{
    {0, 6},   // key
    {16, 6},  // healing potion
    {16, 6},  // harmful potion
    {32, 2},  // armour
    {112, 2}, // armour
    {48, 2},  // defence bonus
    {-1, 0},  // the starting weapon lies nowhere
    {64, 2},  // weapon
    {80, 2},  // weapon
    {96, 6},  // attack and defence bonus
    {128, 6}, // goal
}};
constexpr int objectRow = 152;

constexpr std::array<Piece, 11> inventoryIcons{{{0, 168},
                                                {16, 168},
                                                {32, 168},
                                                {32, 152},
                                                {48, 168},
                                                {48, 152},
                                                {144, 152},
                                                {64, 152},
                                                {80, 152},
                                                {64, 168},
                                                {80, 168}}};
constexpr int inventoryLeft = 64;
constexpr int inventoryTop = 168;

// The type of the first link leaving (x, y) toward dir, or noLinkType.
int linkType(const Room& room, int x, int y, int dir) {
    const RoomLink* link = firstLinkToward(room, x, y, dir);
    return link ? link->type : noLinkType;
}

// One sheet region drawn at an offset from a cell's corner (or from the screen's, for the frame).
struct Quad {
    int x;
    int y;
    int u;
    int v;
    int w;
    int h;
};

// What one edge of a cell shows, by the type of the link leaving over it: row 0 for no link (and
// for types outside 0..4), then types 0..4. At most two quads a row; w 0 ends a row early.
using EdgePictures = std::array<std::array<Quad, 2>, 6>;

constexpr Quad none{0, 0, 0, 0, 0, 0};

// The back walls toward x - 1 and toward y - 1.
constexpr EdgePictures leftWall{{
    {{{0, 0, 0, 24, wallWidth, wallHeight}, none}},  // a plain wall
    {{{-6, 24, 80, 0, 16, 16}, none}},               // type 0, an opening: marker, no wall
    {{{0, 0, 64, 24, wallWidth, wallHeight}, none}}, // type 1
    {{{0, 0, 96, 24, wallWidth, wallHeight}, {0, 32, 96, 0, 32, 24}}}, // type 2 and its stairs
    {{{0, 0, 32, 24, wallWidth, wallHeight}, none}},                   // type 3
    {{{0, 0, 32, 64, wallWidth, wallHeight}, none}},                   // type 4
}};
constexpr EdgePictures backWall{{
    {{{16, 0, 16, 24, wallWidth, wallHeight}, none}},
    {{{24, 24, 64, 0, 16, 16}, none}},
    {{{16, 0, 80, 24, wallWidth, wallHeight}, none}},
    {{{16, 0, 112, 24, wallWidth, wallHeight}, {0, 32, 128, 0, 32, 24}}},
    {{{16, 0, 48, 24, wallWidth, wallHeight}, none}},
    {{{16, 0, 48, 65, wallWidth, wallHeight}, none}}, // this one starts a row lower
}};
// Front edges have no plain walls: only doors and openings show there.
constexpr EdgePictures rightEdge{{
    {{none, none}},
    {{{24, 48, 32, 0, 16, 16}, none}},
    {{none, none}},
    {{none, none}},
    {{{15, 8, 0, 64, wallWidth, wallHeight}, none}},
    {{{15, 8, 32, 104, wallWidth, wallHeight}, none}},
}};
constexpr EdgePictures frontEdge{{
    {{none, none}},
    {{{-8, 48, 48, 0, 16, 16}, none}},
    {{none, none}},
    {{none, none}},
    {{{0, 7, 16, 64, wallWidth, wallHeight}, none}},
    {{{0, 7, 48, 104, wallWidth, wallHeight}, none}},
}};

// The frame around the play field, in screen coordinates.
constexpr std::array<Quad, 4> frame{{
    {192, 8, 168, 0, 40, 27}, // corner piece
    {8, 8, 216, 0, 8, 32},    // beside the status numbers
    {48, 160, 72, 72, 16, 40},
    {194, 160, 72, 72, 16, 40}, // the inventory row sits between these
}};

void addAt(sf::VertexArray& layer, const Quad& quad, int sx, int sy) {
    if (quad.w > 0)
        addQuad(layer, sx + quad.x, sy + quad.y, quad.u, quad.v, quad.w, quad.h);
}

const std::array<Quad, 2>& edgePicture(const EdgePictures& pictures, int type) {
    const bool known = type >= 0 && type + 1 < static_cast<int>(pictures.size());
    return pictures[known ? type + 1 : 0];
}

void addEdge(sf::VertexArray& layer, const EdgePictures& pictures, int type, int sx, int sy) {
    for (const Quad& quad : edgePicture(pictures, type))
        addAt(layer, quad, sx, sy);
}

// The pictures of an edge by its direction, or null for a direction outside 0..3.
const EdgePictures* edgePictures(int dir) {
    switch (dir) {
    case TowardXMinus:
        return &leftWall;
    case TowardYMinus:
        return &backWall;
    case TowardXPlus:
        return &rightEdge;
    case TowardYPlus:
        return &frontEdge;
    default:
        return nullptr;
    }
}

void addFrame(sf::VertexArray& layer) {
    for (const Quad& quad : frame)
        addAt(layer, quad, 0, 0);
}

// A facing without a sprite (outside 0..4) draws nothing rather than reading past the tables.
void addEnemy(sf::VertexArray& layer, const Enemy& enemy, int sx, int sy) {
    if (static_cast<unsigned>(enemy.type) >= enemyRows.size())
        return;
    Piece piece{};
    if (enemy.dir == 4)
        piece = enemyCorpses[enemy.type];
    else if (static_cast<unsigned>(enemy.dir) < enemyColumns.size())
        piece = {enemyColumns[enemy.dir], enemyRows[enemy.type]};
    else
        return;
    addQuad(layer, sx, sy + 12, piece.u, piece.v, figureSize, figureSize);
}

void addEnemies(sf::VertexArray& layer, const Room& room, int x, int y, int sx, int sy) {
    const Enemy* corpse = nullptr;
    const Enemy* living = nullptr;
    for (const Enemy& enemy : room.enemies) {
        if (enemy.x != x || enemy.y != y)
            continue;
        if (enemy.hp <= 0 && !corpse)
            corpse = &enemy;
        if (enemy.hp > 0 && !living)
            living = &enemy;
    }
    if (corpse)
        addEnemy(layer, *corpse, sx, sy);
    if (living)
        addEnemy(layer, *living, sx, sy);
}

void addHero(sf::VertexArray& layer, const Room& room, int sx, int sy) {
    if (static_cast<unsigned>(room.heroDir) >= heroPieces.size())
        return;
    const Piece& piece = heroPieces[room.heroDir];
    addQuad(layer, sx, sy + 12, piece.u, piece.v, figureSize, figureSize);
}

void addCell(sf::VertexArray& roomLayer, sf::VertexArray& figureLayer, const Room& room, int x,
             int y) {
    const ScreenPoint corner = cellCorner(x, y);
    const int sx = corner.x;
    const int sy = corner.y;
    const int backType = linkType(room, x, y, TowardYMinus);
    const int rightType = linkType(room, x, y, TowardXPlus);
    if (!linkLeavesFloorOut(TowardYMinus, backType) && !linkLeavesFloorOut(TowardXPlus, rightType))
        addQuad(roomLayer, sx, sy + 32, 0, 0, 32, 24);
    if (hasLeftWall(room, x, y))
        addEdge(roomLayer, leftWall, linkType(room, x, y, TowardXMinus), sx, sy);
    if (hasBackWall(room, x, y))
        addEdge(roomLayer, backWall, backType, sx, sy);
    addEnemies(figureLayer, room, x, y, sx, sy);
    if (room.heroX == x && room.heroY == y)
        addHero(figureLayer, room, sx, sy);
    // x + 1 rather than w - 1: cells lie in 0..6, while w may be any int.
    if (x + 1 == room.w)
        addEdge(figureLayer, rightEdge, rightType, sx, sy);
    if (y + 1 == room.h)
        addEdge(figureLayer, frontEdge, linkType(room, x, y, TowardYPlus), sx, sy);
}

void addObjectPicture(sf::VertexArray& layer, const RoomObject& object) {
    if (static_cast<unsigned>(object.type) >= objectPictures.size())
        return;
    const ObjectPicture& picture = objectPictures[object.type];
    if (picture.u < 0)
        return;
    // Objects lie in the middle of the cell's floor, lifted by their own height.
    const ScreenPoint corner = cellCorner(object.x, object.y);
    addQuad(layer, corner.x + 8, corner.y + 32 - picture.lift, picture.u, objectRow, iconSize,
            iconSize);
}

} // namespace

void Room::build(sf::VertexArray& roomLayer, sf::VertexArray& figureLayer) const {
    addFrame(roomLayer);
    for (int x = 0; x < roomSize; ++x)
        for (int y = 0; y < roomSize; ++y)
            if (isFloorCell(*this, x, y))
                addCell(roomLayer, figureLayer, *this, x, y);
    for (const RoomObject& object : objects)
        addObjectPicture(roomLayer, object);
}

bool edgeShowsLink(int dir, int type) {
    const EdgePictures* pictures = edgePictures(dir);
    return pictures && edgePicture(*pictures, type)[0].w > 0;
}

bool linkLeavesFloorOut(int dir, int type) {
    // Stairs leading back or right replace the floor of their cell.
    return type == WalkOn && (dir == TowardYMinus || dir == TowardXPlus);
}

void addInventoryRow(sf::VertexArray& roomLayer, const std::vector<RoomObject>& inventory) {
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        const int type = inventory[i].type;
        if (static_cast<unsigned>(type) >= inventoryIcons.size())
            continue; // the slot stays empty
        const Piece& icon = inventoryIcons[type];
        addQuad(roomLayer, inventoryLeft + 16 * static_cast<int>(i), inventoryTop, icon.u, icon.v,
                iconSize, iconSize);
    }
}

void addQuad(sf::VertexArray& array, int x, int y, int u, int v, int w, int h) {
    const auto vertex = [](int px, int py, int tu, int tv) {
        return sf::Vertex(sf::Vector2f(float(px), float(py)), sf::Color::White,
                          sf::Vector2f(float(tu), float(tv)));
    };
    array.append(vertex(x, y, u, v));
    array.append(vertex(x + w, y, u + w, v));
    array.append(vertex(x + w, y + h, u + w, v + h));
    array.append(vertex(x, y + h, u, v + h));
}

#include "dungeon/RoomDrawing.h"

#include "dungeon/EnemyKinds.h"
#include "dungeon/Room.h"
#include "dungeon/RoomShape.h"
#include "ui/SpriteSheet.h"

#include <array>
#include <vector>

namespace {

using spriteSheet::Region;

constexpr int noLinkType = -1;

// A region of width 0 stands for no picture.
constexpr Region noPicture{"", 0, 0, 0, 0};

// Hero sprites by facing 0..3, then the dead hero.
constexpr std::array<Region, 5> heroPieces{
    {spriteSheet::heroFacings[0], spriteSheet::heroFacings[1], spriteSheet::heroFacings[2],
     spriteSheet::heroFacings[3], spriteSheet::deadHero}};

// Objects on the floor by type, with the height each is lifted by.
struct ObjectPicture {
    Region piece;
    int lift;
};
constexpr std::array<ObjectPicture, 11> objectPictures{{
    {spriteSheet::objectKey, 6},
    {spriteSheet::objectPotion, 6},  // healing
    {spriteSheet::objectPotion, 6},  // harmful
    {spriteSheet::objectShield, 2},  // armour
    {spriteSheet::objectMail, 2},    // armour
    {spriteSheet::objectAmulet, 2},  // defence bonus
    {noPicture, 0},                  // the starting weapon lies nowhere
    {spriteSheet::objectSword, 2},   // weapon
    {spriteSheet::objectAxe, 2},     // weapon
    {spriteSheet::objectCrystal, 6}, // attack and defence bonus
    {spriteSheet::objectRune, 6},    // goal
}};

// Inventory icons by type; some objects show in the row as they lie on the floor.
constexpr std::array<Region, 11> inventoryIcons{{
    spriteSheet::iconKey,
    spriteSheet::iconHealing,
    spriteSheet::iconHarmful,
    spriteSheet::objectShield,
    spriteSheet::iconMail,
    spriteSheet::objectAmulet,
    spriteSheet::iconDagger,
    spriteSheet::objectSword,
    spriteSheet::objectAxe,
    spriteSheet::iconCrystal,
    spriteSheet::iconRune,
}};
constexpr int inventoryLeft = 64;
constexpr int inventoryTop = 168;
constexpr int inventorySpacing = 16;

// The type of the first link leaving (x, y) toward dir, or noLinkType.
int linkType(const Room& room, int x, int y, int dir) {
    const RoomLink* link = firstLinkToward(room, x, y, dir);
    return link ? link->type : noLinkType;
}

// One sheet region drawn at an offset from a cell's corner (or from the screen's, for the frame).
struct Quad {
    int x;
    int y;
    Region piece;
};

// What one edge of a cell shows, by the type of the link leaving over it: row 0 for no link (and
// for types outside 0..4), then types 0..4. At most two quads a row; noPicture ends a row early.
using EdgePictures = std::array<std::array<Quad, 2>, 6>;

constexpr Quad none{0, 0, noPicture};

// The back walls toward x - 1 and toward y - 1.
constexpr EdgePictures leftWall{{
    {{{0, 0, spriteSheet::wallXMinus}, none}},    // a plain wall
    {{{-6, 24, spriteSheet::openXMinus}, none}},  // type 0, an opening: marker, no wall
    {{{0, 0, spriteSheet::passageXMinus}, none}}, // type 1
    // type 2, and its stairs in place of the floor
    {{{0, 0, spriteSheet::stairsWallXMinus}, {0, 32, spriteSheet::stairsFloorXMinus}}},
    {{{0, 0, spriteSheet::doorXMinus}, none}},   // type 3
    {{{0, 0, spriteSheet::lockedXMinus}, none}}, // type 4
}};
constexpr EdgePictures backWall{{
    {{{16, 0, spriteSheet::wallYMinus}, none}},
    {{{24, 24, spriteSheet::openYMinus}, none}},
    {{{16, 0, spriteSheet::passageYMinus}, none}},
    {{{16, 0, spriteSheet::stairsWallYMinus}, {0, 32, spriteSheet::stairsFloorYMinus}}},
    {{{16, 0, spriteSheet::doorYMinus}, none}},
    {{{16, 0, spriteSheet::lockedYMinus}, none}},
}};
// Front edges have no plain walls: only doors and openings show there.
constexpr EdgePictures rightEdge{{
    {{none, none}},
    {{{24, 48, spriteSheet::openXPlus}, none}},
    {{none, none}},
    {{none, none}},
    {{{15, 8, spriteSheet::doorXPlus}, none}},
    {{{15, 8, spriteSheet::lockedXPlus}, none}},
}};
constexpr EdgePictures frontEdge{{
    {{none, none}},
    {{{-8, 48, spriteSheet::openYPlus}, none}},
    {{none, none}},
    {{none, none}},
    {{{0, 7, spriteSheet::doorYPlus}, none}},
    {{{0, 7, spriteSheet::lockedYPlus}, none}},
}};

// The frame around the play field, in screen coordinates.
constexpr std::array<Quad, 4> frame{{
    {192, 8, spriteSheet::frameCorner},
    {8, 8, spriteSheet::frameStatus}, // beside the status numbers
    {48, 160, spriteSheet::frameFlank},
    {194, 160, spriteSheet::frameFlank}, // the inventory row sits between these
}};

void addPiece(sf::VertexArray& layer, int x, int y, const Region& piece) {
    if (piece.w > 0)
        addQuad(layer, x, y, piece.u, piece.v, piece.w, piece.h);
}

void addAt(sf::VertexArray& layer, const Quad& quad, int sx, int sy) {
    addPiece(layer, sx + quad.x, sy + quad.y, quad.piece);
}

const std::array<Quad, 2>& edgePicture(const EdgePictures& pictures, int type) {
    // Compared without adding to type, which may be any int the file holds.
    const bool known = type >= 0 && type < static_cast<int>(pictures.size()) - 1;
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
    if (!isEnemyKind(enemy.type))
        return;
    const EnemyKind& kind = enemyKinds[enemy.type];
    const auto& facings = kind.facings;
    if (enemy.dir == deadFacing)
        addPiece(layer, sx, sy + figureDrop, kind.corpse);
    else if (static_cast<unsigned>(enemy.dir) < facings.size())
        addPiece(layer, sx, sy + figureDrop, facings[enemy.dir]);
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
    addPiece(layer, sx, sy + figureDrop, heroPieces[room.heroDir]);
}

void addCell(sf::VertexArray& roomLayer, sf::VertexArray& figureLayer, const Room& room, int x,
             int y) {
    const ScreenPoint corner = cellCorner(x, y);
    const int sx = corner.x;
    const int sy = corner.y;
    const int backType = linkType(room, x, y, TowardYMinus);
    const int rightType = linkType(room, x, y, TowardXPlus);
    if (!linkLeavesFloorOut(TowardYMinus, backType) && !linkLeavesFloorOut(TowardXPlus, rightType))
        addPiece(roomLayer, sx, sy + 32, spriteSheet::cellFloor);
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
    // Objects lie in the middle of the cell's floor, lifted by their own height.
    const ScreenPoint corner = cellCorner(object.x, object.y);
    addPiece(layer, corner.x + 8, corner.y + 32 - picture.lift, picture.piece);
}

// The first type that lies as the same picture at the same height: two objects of such types on
// one cell are drawn alike, pixel for pixel. -1 for a type drawn as nothing.
int samePictureAs(int type) {
    if (static_cast<unsigned>(type) >= objectPictures.size() || objectPictures[type].piece.w <= 0)
        return -1;
    const ObjectPicture& picture = objectPictures[type];
    for (int other = 0; other < type; ++other) {
        const ObjectPicture& earlier = objectPictures[other];
        if (earlier.lift == picture.lift && earlier.piece.u == picture.piece.u &&
            earlier.piece.v == picture.piece.v && earlier.piece.w == picture.piece.w &&
            earlier.piece.h == picture.piece.h)
            return other;
    }
    return type;
}

// Which objects can be seen: not one lying under a later one of the same picture on its cell.
// Every pixel of the sheet's objects is either opaque or clear, so the later one covers all that
// the earlier shows, whatever lies between them; leaving the earlier out changes no pixel, and a
// stack costs one picture a frame instead of one per object.
std::vector<bool> visibleObjects(const std::vector<RoomObject>& objects) {
    std::vector<bool> visible(objects.size(), true);
    std::array<bool, roomSize * roomSize * objectPictures.size()> drawnLater{};
    for (std::size_t i = objects.size(); i-- > 0;) {
        const RoomObject& object = objects[i];
        const int picture = samePictureAs(object.type);
        if (picture < 0 || !onGrid(object.x, object.y))
            continue;
        const std::size_t slot =
            (static_cast<std::size_t>(object.y * roomSize + object.x)) * objectPictures.size() +
            static_cast<std::size_t>(picture);
        visible[i] = !drawnLater[slot];
        drawnLater[slot] = true;
    }
    return visible;
}

} // namespace

void Room::build(sf::VertexArray& roomLayer, sf::VertexArray& figureLayer) const {
    addFrame(roomLayer);
    for (int x = 0; x < roomSize; ++x)
        for (int y = 0; y < roomSize; ++y)
            if (isFloorCell(*this, x, y))
                addCell(roomLayer, figureLayer, *this, x, y);
    const std::vector<bool> visible = visibleObjects(objects);
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (visible[i])
            addObjectPicture(roomLayer, objects[i]);
}

bool edgeShowsLink(int dir, int type) {
    const EdgePictures* pictures = edgePictures(dir);
    return pictures && edgePicture(*pictures, type)[0].piece.w > 0;
}

bool linkLeavesFloorOut(int dir, int type) {
    // Stairs leading back or right replace the floor of their cell.
    return type == WalkOn && (dir == TowardYMinus || dir == TowardXPlus);
}

LinkSight linkSight(const Room& room, const RoomLink& link) {
    const int x = link.x;
    const int y = link.y;
    const int backType = linkType(room, x, y, TowardYMinus);
    const int leftType = linkType(room, x, y, TowardXMinus);
    const bool leftWallShown = hasLeftWall(room, x, y);
    const bool backWallShown = hasBackWall(room, x, y);
    // The same tests addCell makes: which edges it draws, and whether it leaves the floor out.
    bool carried = false;
    switch (link.dir) {
    case TowardXMinus:
        carried = leftWallShown;
        break;
    case TowardYMinus:
        carried = backWallShown;
        break;
    case TowardXPlus:
        carried = x + 1 == room.w;
        break;
    case TowardYPlus:
        carried = y + 1 == room.h;
        break;
    default:
        break;
    }
    const bool floorOut = linkLeavesFloorOut(TowardYMinus, backType) ||
                          linkLeavesFloorOut(TowardXPlus, linkType(room, x, y, TowardXPlus));
    // Stairs on a back wall bring a floor piece of their own.
    const bool stairsFloor =
        (leftWallShown && leftType == WalkOn) || (backWallShown && backType == WalkOn);
    if (floorOut && !stairsFloor)
        return LinkSight::Nothing;
    const EdgePictures* pictures = edgePictures(link.dir);
    const int drawnType = linkType(room, x, y, link.dir);
    // A type outside 0..4 shows as the edge's plain picture: shown as what it is, a wall.
    const bool known = drawnType >= 0 && drawnType <= LockedDoor;
    if (carried && pictures && (!known || edgePicture(*pictures, drawnType)[0].piece.w > 0))
        return LinkSight::Shown;
    return LinkSight::FloorOnly;
}

void addInventoryRow(sf::VertexArray& roomLayer, const std::vector<RoomObject>& inventory) {
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        const int type = inventory[i].type;
        if (static_cast<unsigned>(type) >= inventoryIcons.size())
            continue; // the slot stays empty
        addPiece(roomLayer, inventoryLeft + inventorySpacing * static_cast<int>(i), inventoryTop,
                 inventoryIcons[type]);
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

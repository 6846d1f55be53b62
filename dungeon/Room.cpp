#include "dungeon/Room.h"

#include "dungeon/EnemyKinds.h"
#include "dungeon/GridRules.h"

EnemyStats EnemyStats::forType(int type) {
    if (isEnemyKind(type))
        return enemyKinds[type].stats;
    return {};
}

Room::Room() : tiles(roomCells, 1), objectAt(roomCells, -1) {}

Room::Room(const Room& other)
    : w(other.w), h(other.h), tiles(other.tiles), links(other.links), objectAt(roomCells, -1),
      message(other.message), enemies(other.enemies) {
    for (const RoomObject& object : other.objects)
        addObject(object);
}

Room& Room::operator=(const Room& other) {
    if (this == &other)
        return *this;
    w = other.w;
    h = other.h;
    tiles = other.tiles;
    links = other.links;
    message = other.message;
    enemies = other.enemies;
    objects.clear();
    objectAt.assign(roomCells, -1);
    for (const RoomObject& object : other.objects)
        addObject(object);
    heroX = -1;
    heroY = -1;
    return *this;
}

namespace {

// An object off the grid (say, dropped by an enemy pushed over the edge) is kept in the list but
// names no cell, so the table is never written outside its 49 entries.
void markCell(std::vector<int>& objectAt, const RoomObject& object, int index) {
    if (onGrid(object.x, object.y))
        objectAt[object.y * roomSize + object.x] = index;
}

} // namespace

void Room::addObject(const RoomObject& object) {
    markCell(objectAt, object, static_cast<int>(objects.size()));
    objects.push_back(object);
}

void Room::reindexObjects() {
    objectAt.assign(roomCells, -1);
    for (std::size_t i = 0; i < objects.size(); ++i)
        markCell(objectAt, objects[i], static_cast<int>(i));
}

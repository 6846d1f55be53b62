#include "dungeon/Room.h"

// Skeleton: filled in by the dungeon work.
EnemyStats EnemyStats::forType(int) { return {}; }

Room::Room() : tiles(roomCells, 1), objectAt(roomCells, -1) {}
Room::Room(const Room& other) = default;
Room& Room::operator=(const Room& other) = default;
void Room::addObject(const RoomObject& object) {
    objectAt[object.y * roomSize + object.x] = static_cast<int>(objects.size());
    objects.push_back(object);
}
void Room::reindexObjects() {}

#include "dungeon/RoomShape.h"

bool isFloorCell(const Room& room, int x, int y) {
    return static_cast<unsigned>(x) < unsigned(roomSize) &&
           static_cast<unsigned>(y) < unsigned(roomSize) && room.tiles[y * roomSize + x] == 1;
}

bool hasLeftWall(const Room& room, int x, int y) {
    for (int bx = 0; bx < x; ++bx)
        for (int by = 0; by <= y; ++by)
            if (isFloorCell(room, bx, by))
                return false;
    return true;
}

bool hasBackWall(const Room& room, int x, int y) {
    for (int by = 0; by < y; ++by)
        for (int bx = 0; bx <= x; ++bx)
            if (isFloorCell(room, bx, by))
                return false;
    return true;
}

const RoomLink* firstLinkToward(const Room& room, int x, int y, int dir) {
    for (const RoomLink& link : room.links)
        if (link.x == x && link.y == y && link.dir == dir)
            return &link;
    return nullptr;
}

const RoomLink* firstLinkAt(const Room& room, int x, int y) {
    for (const RoomLink& link : room.links)
        if (link.x == x && link.y == y)
            return &link;
    return nullptr;
}

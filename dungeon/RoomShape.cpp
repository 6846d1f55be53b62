/*
 * Finds back walls by scanning for floor behind a cell: (2, 1) has a left wall only if x 0..1, y
 * 0..1 hold none.
 */
#include "dungeon/RoomShape.h"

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

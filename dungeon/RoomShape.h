#pragma once

#include "dungeon/Room.h"

// Questions about a room's floor shared by the drawing and the dungeon checker.

// True when (x, y) lies in the grid and its tile is floor.
bool isFloorCell(const Room& room, int x, int y);

// True when the cell carries the back wall toward x - 1: no floor lies at a smaller x on its row
// or any row behind it.
bool hasLeftWall(const Room& room, int x, int y);

// True when the cell carries the back wall toward y - 1: no floor lies at a smaller y in its
// column or any column left of it.
bool hasBackWall(const Room& room, int x, int y);

// The first link leaving (x, y) over the edge dir, or null.
const RoomLink* firstLinkToward(const Room& room, int x, int y, int dir);

// The first link starting at (x, y) whatever its edge, or null: the one a walk-on cell takes.
const RoomLink* firstLinkAt(const Room& room, int x, int y);

#pragma once

#include "dungeon/GridRules.h"

// Questions about a room's floor shared by the drawing and the dungeon checker.

// True when the cell carries the back wall toward x - 1: no floor lies at a smaller x on its row
// or any row behind it.
bool hasLeftWall(const Room& room, int x, int y);

// True when the cell carries the back wall toward y - 1: no floor lies at a smaller y in its
// column or any column left of it.
bool hasBackWall(const Room& room, int x, int y);

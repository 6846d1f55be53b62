#pragma once

#include "checks/DungeonCheck.h"
#include "dungeon/Room.h"

#include <string>
#include <vector>

// True when the room drawing shows an object of this type lying on the floor: every known type
// but the starting weapon (6).
bool isDrawnOnFloor(int type);

// Adds a warning, naming the room, the object or enemy and the cell, for each floor object and
// each enemy drop the room drawing never shows: the player cannot know it is there.
void warnAboutHiddenObjects(const std::vector<Room>& rooms, DungeonReport& report);

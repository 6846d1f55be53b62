#pragma once

#include "dungeon/Room.h"

#include <string>
#include <vector>

// Where a game started straight in a room puts the hero: a room, a cell and a facing.
struct Arrival {
    int room = 0;
    int x = 0;
    int y = 0;
    int facing = 0;
};

// The arrival in room as through the dungeon's first passage into it (links in file order), on
// (x, y) when cellGiven; the start room without a passage into it is arrived at as a game starts.
// False with a one-line reason for a room or cell the dungeon does not have, or a cell the hero
// cannot stand on.
bool findArrival(const std::vector<Room>& rooms, int room, bool cellGiven, int x, int y,
                 Arrival& arrival, std::string& reason);

// "PATH:LINE:COLUMN: " and the reason findArrival gave, placed on the room in text, the bytes of
// the dungeon file at path (on its list of rooms for a room it lacks), as the loader's reasons are.
std::string placedArrivalReason(const std::string& path, const std::string& text, int roomCount,
                                int room, const std::string& reason);

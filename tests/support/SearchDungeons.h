#pragma once

// Dungeons that make the checker's goal search work hard: its tests check what it answers on
// them, its benchmark times it.

#include <string>

namespace support {

// A 7 x 7 hub holding the goal on (3, 3) and the given number of keys, row by row from (0, 0),
// with the given number of locked doors around its edge (x + 1 first, then y + 1, x - 1 and
// y - 1), each into a 1 x 1 room of its own with a door back to (3, 3) of the hub. Every set of
// doors opened is a state of its own, so many doors make the number of states explode.
std::string hubWithDoors(int keys, int doors);

} // namespace support

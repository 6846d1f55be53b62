#pragma once

#include "dungeon/Room.h"

#include <cstddef>
#include <vector>

class LinkLookup;

// The goal search stops here and reports that it could not decide: a dungeon built to make the
// choices of keys and doors explode stays a few seconds and some tens of MB away. The shipped
// dungeon needs 15 states.
constexpr std::size_t goalSearchStateLimit = 100000;
constexpr std::size_t goalSearchStepLimit = 5000000; // moves followed from those states

// Where a hero can get from the start with the keys the dungeon provides, each key used up by the
// door it opens.
struct GoalSearch {
    enum class Outcome {
        Reached,
        Unreached,
        TooManyKeysOrDoors, // more than 64 of either: not searched
        Undecided,          // stopped at a limit
    };
    Outcome outcome = Outcome::Unreached;
    std::vector<bool> roomReached;
    std::vector<std::vector<bool>> cellReached; // per room and cell
    std::vector<std::vector<bool>> doorOpened;  // per room and link: a locked door that opens
    std::size_t states = 0;                     // distinct states the search went through

    // Searches over areas, keys carried and doors opened. An area is a set of cells the hero can
    // walk between both ways without a locked door: every key in it can be taken and the hero be
    // anywhere in it again, so one state per area stands for all its cells.
    void run(const std::vector<Room>& rooms, const LinkLookup& links, int startRoom, int startX,
             int startY);
};

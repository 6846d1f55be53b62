#pragma once

#include "dungeon/HeroRules.h"
#include "dungeon/Room.h"

#include <cstddef>
#include <vector>

class LinkLookup;

// The goal search stops here and reports that it could not decide: a dungeon built to make the
// choices of keys and doors explode stays a few seconds and some tens of MB away. The shipped
// dungeon needs 15 states.
constexpr std::size_t goalSearchStateLimit = 100000;
constexpr std::size_t goalSearchStepLimit = 5000000; // moves followed from those states

// Where a hero can get from the start with the keys the dungeon provides, the locked doors taking
// and using up keys as doorKeys says, and whether it can take the goal there with a slot free.
struct GoalSearch {
    enum class Outcome {
        Reached,
        Unreached,
        InventoryFull,      // the goal's cell is reached only with every slot taken
        TooManyKeysOrDoors, // more than 64 of either: not searched
        Undecided,          // stopped at a limit
    };
    // A room and an element of it (a link or an object), or none.
    struct Element {
        int room = -1;
        int index = -1;
        bool found() const { return room >= 0; }
    };
    LockedDoorKeys doorKeys = lockedDoorKeys; // the rule searched by: the game's
    Outcome outcome = Outcome::Unreached;
    std::vector<bool> roomReached;
    std::vector<std::vector<bool>> cellReached; // per room and cell
    std::vector<std::vector<bool>> doorOpened;  // per room and link: a locked door that opens
    std::size_t states = 0;                     // distinct states the search went through
    // Unreached: the first locked door the search came to and could never open.
    Element shutDoor;
    // InventoryFull: the goal object stood on, and the fewest keys carried there.
    Element fullGoal;
    int keysAtFullGoal = 0;

    // Searches over areas, keys carried and doors opened. An area is a set of cells the hero can
    // walk between both ways without a locked door: every key in it can be taken and the hero be
    // anywhere in it again, so one state per area stands for all its cells.
    void run(const std::vector<Room>& rooms, const LinkLookup& links, int startRoom, int startX,
             int startY);
};

// Where one press toward dir takes the hero on (x, y) of room carrying keys keys, as the goal
// search follows it (enemies fought, keys only counted): true with the place and the keys left,
// false when the search sees no move that way.
struct SearchedStep {
    int room = 0;
    int x = 0;
    int y = 0;
    int keys = 0;
};
bool searchedStep(const std::vector<Room>& rooms, const LinkLookup& links, int room, int x, int y,
                  int dir, int keys, SearchedStep& step,
                  const LockedDoorKeys& doorKeys = lockedDoorKeys);

// The checker's warning about an enemy that can come to wait for ever diagonally beside a hero who
// stands still: its row toward him is a hole and its slip round the hole is his own cell.
#include "CheckWarnings.h"

#include "checks/ChaseCheck.h"
#include "checks/DungeonCheck.h"
#include "dungeon/GridRules.h"
#include "dungeon/Room.h"
#include "support/DungeonJson.h"
#include "support/ReportLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support; // the dungeon builders

// A slime on (x, y) that leaves nothing behind.
JsonObject slime(int x, int y) {
    return enemy(x, y, 0, TowardYMinus).with("object", drop(noDrop, 0));
}

// One w x h room with the given tiles and slimes, where the hero starts on (1, 0) and the goal
// lies on (goalX, goalY).
std::string hall(int w, int h, const std::vector<int>& tiles, const std::vector<JsonObject>& slimes,
                 int goalX, int goalY) {
    return dungeon({room(w, h)
                        .with("data", tiles)
                        .with("objects", {object(goalX, goalY, ObjectType::Goal)})
                        .with("enemies", slimes)});
}

// Floor rows written as text, '#' a hole: {"..#", "..."}.
std::vector<int> rows(const std::vector<std::string>& text) {
    std::vector<int> cells;
    for (const std::string& row : text)
        for (char c : row)
            cells.push_back(c == '#' ? 0 : 1);
    return cells;
}

const WarningCase waitCases[] = {
    // The slime comes round to (1, 2); with the hero on (2, 1) its row holds the hole and its
    // slip is his cell.
    {"HoleInTheMiddle", hall(5, 5, tiles(5, 5, {{2, 2}}), {slime(3, 3)}, 4, 4),
     "room 0, enemy 0: from (3, 3) it can come to (1, 2) and wait there for ever beside a hero on "
     "(2, 1), the hole (2, 2) blocking its row (and 3 more such places)"},
    // Diagonally beside the hero anywhere in a whole room, the row cell is floor: it steps in.
    {"WholeRoom", hall(5, 5, tiles(5, 5), {slime(3, 3), slime(0, 4)}, 4, 4), nullptr},
    // A band of holes across the whole room has no floor on its rows to wait on.
    {"HolesAcrossTheWholeWidth",
     hall(5, 5, rows({".....", ".....", ".....", ".....", "#####"}), {slime(3, 3)}, 4, 3), nullptr},
    // Nooks in the front row: the chase never leads a lone slime into one, since the hero can
    // never stand beyond it or beside it on that row.
    {"NooksNoEnemyEnters",
     hall(5, 5, rows({".....", ".....", ".....", ".....", ".#.#."}), {slime(2, 1)}, 4, 4), nullptr},
    // With the other slime in its way on the row above, one slips into a nook toward a hero in
    // another nook.
    {"NooksEnteredPastAnotherEnemy",
     hall(5, 5, rows({".....", ".....", ".....", ".....", ".#.#."}), {slime(2, 1), slime(3, 1)}, 4,
          4),
     "room 0, enemy 0: from (2, 1) it can come to (2, 4) and wait there for ever beside a hero on "
     "(1, 3), the hole (1, 4) blocking its row (and 1 more such place)"},
    // (3, 4) lies beside the hole (3, 3) under the slime's (2, 3), but no way leads the hero there.
    {"HeroNeverBesideTheHole",
     hall(4, 5, rows({"...#", "...#", "...#", "...#", "###."}), {slime(1, 1)}, 0, 3), nullptr},
};

INSTANTIATE_TEST_SUITE_P(DiagonalWaits, CheckWarnings, ::testing::ValuesIn(waitCases),
                         warningCaseName);

// Stairs carry the hero on, so he stands on them only where he arrives.
TEST(DiagonalWait, TheHeroStandsOnStairsOnlyWhereHeArrives) {
    Room room;
    room.w = 3;
    room.h = 1;
    room.tiles.assign(roomCells, 0);
    for (int x = 0; x < 3; ++x)
        room.tiles[x] = 1;
    RoomLink stairs;
    stairs.x = 0;
    stairs.dir = TowardXMinus;
    stairs.type = WalkOn;
    room.links = {stairs};
    const std::vector<bool> walkedTo = heroCells(room, {{2, 0, TowardXMinus}});
    EXPECT_FALSE(walkedTo[0]);
    EXPECT_TRUE(walkedTo[1]);
    EXPECT_TRUE(heroCells(room, {{0, 0, TowardXPlus}})[0]);
}

} // namespace

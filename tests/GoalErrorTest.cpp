// What the checker says when the goal cannot be won: what the search could not get past, or an
// inventory too full to take the goal.

#include "checks/DungeonCheck.h"
#include "dungeon/GridRules.h"
#include "support/DungeonJson.h"
#include "support/ReportLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support; // the dungeon builders

// n keys in a row from (x, 0).
std::vector<JsonObject> keysFrom(int x, int n, std::vector<JsonObject> objects = {}) {
    for (int i = 0; i < n; ++i)
        objects.push_back(object(x + i, 0, ObjectType::Key));
    return objects;
}

// A 7 x 1 corridor with keys on (2, 0) to (6, 0) and a door into a 4 x 1 room holding two more
// keys before the goal on (3, 0): walking in picks up seven keys, and with the dagger the eight
// slots are full. A second row in the first room lets the hero walk round its keys.
std::string keyCorridor(int rows) {
    return dungeon({room(7, rows)
                        .with("objects", keysFrom(2, 5))
                        .with("links", {link(6, 0, TowardXPlus, Door, 1, 0, 0)}),
                    room(4, 1)
                        .with("objects", keysFrom(1, 2, {object(3, 0, ObjectType::Goal)}))
                        .with("links", {link(0, 0, TowardXMinus, Door, 0, 6, 0)})});
}

struct GoalCase {
    const char* name;
    std::string document;
    const char* error; // the one error expected, or null for none
};

void PrintTo(const GoalCase& c, std::ostream* out) {
    *out << c.name;
}

const GoalCase goalCases[] = {
    {"LockedDoorWithoutKey",
     dungeon({room(3, 1).with("links", {link(2, 0, TowardXPlus, LockedDoor, 1, 0, 0)}),
              room(3, 1)
                  .with("objects", {object(2, 0, ObjectType::Goal)})
                  .with("links", {link(0, 0, TowardXMinus, Door, 0, 2, 0)})}),
     "the goal cannot be reached from the start with the keys the dungeon provides: the first "
     "locked door it cannot get past is room 0, link 0 at (2, 0) toward x + 1, with no key left "
     "for it"},
    {"KeyUsedUpByTheFirstDoor",
     dungeon({room(3, 1)
                  .with("objects", {object(0, 0, ObjectType::Key)})
                  .with("links", {link(2, 0, TowardXPlus, LockedDoor, 1, 0, 0)}),
              room(3, 1).with("links", {link(0, 0, TowardXMinus, Door, 0, 2, 0),
                                        link(2, 0, TowardYPlus, LockedDoor, 2, 0, 0)}),
              room(3, 1)
                  .with("objects", {object(2, 0, ObjectType::Goal)})
                  .with("links", {link(0, 0, TowardXMinus, Door, 1, 2, 0)})}),
     "the goal cannot be reached from the start with the keys the dungeon provides: the first "
     "locked door it cannot get past is room 1, link 1 at (2, 0) toward y + 1, with no key left "
     "for it"},
    {"GoalWalledOff",
     dungeon({room(4, 1)
                  .with("data", tiles(4, 1, {{2, 0}}))
                  .with("objects", {object(3, 0, ObjectType::Goal)})}),
     "the goal cannot be reached from the start with the keys the dungeon provides: no way leads "
     "to room 0, object 0, the goal at (3, 0)"},
    {"GoalOffTheFloor", dungeon({room(3, 1).with("objects", {object(5, 5, ObjectType::Goal)})}),
     "the goal cannot be reached from the start with the keys the dungeon provides: room 0, "
     "object 0, the goal at (5, 5), lies on no floor"},
    {"SevenKeysOnTheOnlyWay", keyCorridor(1),
     "room 1, object 0: the goal at (3, 0) is reached only with all 8 inventory slots full (7 "
     "keys and what the hero starts with): it cannot be taken"},
    {"KeysTheHeroCanWalkRound", keyCorridor(2), nullptr},
    {"SixKeysLeaveASlot",
     dungeon({room(7, 1)
                  .with("objects", keysFrom(2, 4))
                  .with("links", {link(6, 0, TowardXPlus, Door, 1, 0, 0)}),
              room(4, 1)
                  .with("objects", keysFrom(1, 2, {object(3, 0, ObjectType::Goal)}))
                  .with("links", {link(0, 0, TowardXMinus, Door, 0, 6, 0)})}),
     nullptr},
};

class GoalError : public ::testing::TestWithParam<GoalCase> {};

TEST_P(GoalError, NamesTheCause) {
    const DungeonReport report = checkDungeon(GetParam().document);
    const std::vector<std::string> expected =
        GetParam().error ? std::vector<std::string>{GetParam().error} : std::vector<std::string>{};
    EXPECT_EQ(report.errors, expected) << reportLines(report);
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalError, ::testing::ValuesIn(goalCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

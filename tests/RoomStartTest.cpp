// Where a game started in a room puts the hero: as through the dungeon's first passage into it.

#include "app/RoomStart.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/GridRules.h"
#include "dungeon/HeroRules.h"
#include "support/DungeonJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support; // the dungeon builders

JsonObject floorRoom() {
    return room(7, 7).with("data", tiles(7, 7));
}

// Room 0 leads on: into room 1 by a passage over its x - 1 edge, then by a door; into room 2 by
// a walk-on cell over the y + 1 edge and by a door over the x + 1 edge.
const std::string rooms = dungeon({
    floorRoom().with("links", {link(0, 3, TowardXMinus, Passage, 1, 6, 3),
                               link(3, 0, TowardYMinus, Door, 1, 3, 6),
                               link(3, 6, TowardYPlus, WalkOn, 2, 3, 0),
                               link(6, 3, TowardXPlus, Door, 2, 0, 3)}),
    floorRoom(),
    floorRoom(),
});

struct ArrivalCase {
    const char* name;
    int room;
    bool cellGiven;
    int x, y;
    Arrival expected;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

class RoomArrival : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(RoomArrival, ComesInAsThroughThePassage) {
    const ArrivalCase& c = GetParam();
    std::vector<Room> loaded;
    ASSERT_TRUE(parseDungeon(rooms, loaded));
    Arrival arrival;
    std::string reason;
    ASSERT_TRUE(findArrival(loaded, c.room, c.cellGiven, c.x, c.y, arrival, reason)) << reason;
    EXPECT_EQ(arrival.room, c.expected.room);
    EXPECT_EQ(arrival.x, c.expected.x);
    EXPECT_EQ(arrival.y, c.expected.y);
    EXPECT_EQ(arrival.facing, c.expected.facing);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomArrival,
    ::testing::Values(
        // A passage over the x - 1 edge turns the hero to face x + 1.
        ArrivalCase{"ThroughTheFirstPassage", 1, false, 0, 0, {1, 6, 3, TowardXPlus}},
        // A door keeps the facing of the push.
        ArrivalCase{"OnTheDoorsCell", 1, true, 3, 6, {1, 3, 6, TowardYMinus}},
        // A walk-on cell turns the hero to face y + 1.
        ArrivalCase{"ThroughAWalkOnCell", 2, false, 0, 0, {2, 3, 0, TowardYPlus}},
        ArrivalCase{"OnACellNoPassageLeadsTo", 2, true, 5, 5, {2, 5, 5, startFacing}},
        // Nothing leads into the start room: the hero stands where every game starts.
        ArrivalCase{"TheStartRoom", 0, false, 0, 0, {0, startX, startY, startFacing}}),
    [](const ::testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

} // namespace

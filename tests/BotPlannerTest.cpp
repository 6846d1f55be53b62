#include "tools/bot/RoutePlanner.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

// A room whose floor is the first w cells of row 0 and nothing else.
Room corridor(int w) {
    Room room;
    for (int cell = 0; cell < roomCells; ++cell)
        room.tiles[static_cast<std::size_t>(cell)] = cell < w ? 1 : 0;
    return room;
}

RoomLink link(int x, int y, int targetRoom, int dir, int type) {
    RoomLink l;
    l.x = x;
    l.y = y;
    l.targetRoom = targetRoom;
    l.targetX = 0;
    l.targetY = 0;
    l.dir = dir;
    l.type = type;
    return l;
}

const RoutePlanner::CellCost noExtra = [](int, int, int) { return 0; };

struct RouteCase {
    std::string name;
    int linkType;
    int keys;
    bool reachable;
    int firstMove; // toward the link's cell at (2, 0), or through it
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class RouteThroughLink : public ::testing::TestWithParam<RouteCase> {};

// Room 0 is a corridor of three cells whose last one holds a link into room 1.
TEST_P(RouteThroughLink, FollowsTheWayTheTurnLoopTakesIt) {
    const RouteCase& c = GetParam();
    std::vector<Room> rooms{corridor(3), corridor(1)};
    // Pushed links lie on the room's edge (dir 0, toward y - 1 from row 0); a walk-on link is
    // taken by stepping onto its cell, whatever its edge.
    rooms[0].links.push_back(link(2, 0, 1, 0, c.linkType));

    RoutePlanner planner;
    planner.plan(rooms, {0, 0, 0}, c.keys, noExtra);
    EXPECT_EQ(planner.reachable({1, 0, 0}), c.reachable);
    EXPECT_EQ(planner.firstMove({1, 0, 0}), c.firstMove);
}

INSTANTIATE_TEST_SUITE_P(Links, RouteThroughLink,
                         ::testing::Values(RouteCase{"OpenPassage", 0, 0, true, 2},
                                           RouteCase{"Door", 3, 0, true, 2},
                                           RouteCase{"LockedDoorWithoutKey", 4, 0, false, -1},
                                           RouteCase{"LockedDoorWithKey", 4, 1, true, 2},
                                           RouteCase{"WalkOnPassage", 2, 0, true, 2}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             return info.param.name;
                         });

// A door that has to be opened costs its price whether it uses up the keys or lets the hero keep
// them: what it shuts behind it may be needed elsewhere either way.
TEST(RoutePlanner, OpeningALockedDoorCostsTheSameUnderEveryKeyRule) {
    for (const LockedDoorKeys rule :
         {LockedDoorKeys{1, 1}, LockedDoorKeys{1, 0}, LockedDoorKeys{2, 2}}) {
        SCOPED_TRACE("needs " + std::to_string(rule.needed) + ", uses " +
                     std::to_string(rule.usedUp));
        int cost[2] = {};
        for (int type : {Door, LockedDoor}) {
            std::vector<Room> rooms{corridor(3), corridor(1)};
            rooms[0].links.push_back(link(2, 0, 1, 0, type));
            RoutePlanner planner;
            planner.doorKeys = rule;
            planner.plan(rooms, {0, 0, 0}, rule.needed, noExtra);
            ASSERT_TRUE(planner.reachable({1, 0, 0}));
            EXPECT_EQ(planner.keysLeft({1, 0, 0}),
                      type == Door ? rule.needed : rule.needed - rule.usedUp);
            cost[type == LockedDoor] = planner.cost({1, 0, 0});
        }
        EXPECT_EQ(cost[1] - cost[0], RoutePlanner().lockedDoorCost);
    }
}

TEST(RoutePlanner, WalksAroundCellsItIsToldToAvoid) {
    // A 3 x 2 floor; the direct way right along row 0 passes (1, 0), which is avoided.
    Room room = corridor(0);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            room.tiles[static_cast<std::size_t>(y * roomSize + x)] = 1;
    const std::vector<Room> rooms{room};

    RoutePlanner planner;
    planner.plan(rooms, {0, 0, 0}, 0, [](int, int x, int y) { return x == 1 && y == 0 ? -1 : 0; });
    EXPECT_EQ(planner.firstMove({0, 2, 0}), 1); // down first, around the avoided cell
    EXPECT_EQ(planner.cost({0, 2, 0}), 4);
    EXPECT_FALSE(planner.reachable({0, 4, 0})); // a wall cell
}

TEST(RoutePlanner, APushIntoOpenFloorIsAStepNotAPassage) {
    // A link on an inner cell whose edge faces more floor cannot be pushed: the hero steps on.
    std::vector<Room> rooms{corridor(3), corridor(1)};
    rooms[0].links.push_back(link(0, 0, 1, 2, 0));
    RoutePlanner planner;
    planner.plan(rooms, {0, 0, 0}, 0, noExtra);
    EXPECT_FALSE(planner.reachable({1, 0, 0}));
}

} // namespace

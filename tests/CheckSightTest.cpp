// The checker's warnings about what a player can never see or meet: objects the room drawing does
// not show, and enemies the chase never brings to the hero.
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

// One 5 x 5 room where the hero starts on (1, 0), with the goal in a corner, the given objects
// and enemies and, when given, its tiles.
std::string hall(const std::vector<JsonObject>& objects, const std::vector<JsonObject>& enemies,
                 const std::vector<int>& tiles = {}) {
    JsonObject hallRoom = room(5, 5);
    if (!tiles.empty())
        hallRoom.with("data", tiles);
    std::vector<JsonObject> all = {object(4, 4, ObjectType::Goal)};
    all.insert(all.end(), objects.begin(), objects.end());
    return dungeon({hallRoom.with("objects", all).with("enemies", enemies)});
}

// (3, 2) is a hole: an enemy on (3, 3) heads for the hero's row through it and never slips aside.
const std::vector<int> holeAbove33 = tiles(5, 5, {{3, 2}});

const WarningCase sightCases[] = {
    {"StartingWeaponOnTheFloor", hall({object(3, 1, ObjectType::FirstWeapon).with("mod", 2)}, {}),
     "room 0, object 1: type 6 at (3, 1) is never drawn on the floor"},
    {"UnknownObjectOnTheFloor", hall({object(2, 3, 11)}, {}),
     "room 0, object 1: type 11 at (2, 3) is never drawn on the floor"},
    {"StartingWeaponDropped",
     hall({}, {enemy(3, 2, 0, TowardXMinus).with("object", drop(ObjectType::FirstWeapon, 2))}),
     "room 0, enemy 0: its drop, type 6, falling where it dies (from (3, 2)), is never drawn on "
     "the floor"},
    {"EnemyBehindAHole", hall({}, {enemy(3, 3, 0, TowardYMinus)}, holeAbove33),
     "room 0, enemy 0: from (3, 3) the chase never brings it next to a hero waiting on (1, 0)"},
    // Both reach the hero; their holes still leave places to wait diagonally beside him.
    {"EnemySlipsPastAHole", hall({}, {enemy(4, 2, 0, TowardXMinus)}, holeAbove33),
     "room 0, enemy 0: from (4, 2) it can come to (2, 2) and wait there for ever",
     "the chase never brings"},
    // The one in front holds the other up only until it is killed.
    {"EnemyBehindAnother",
     hall({}, {enemy(1, 2, 0, TowardYMinus), enemy(1, 4, 0, TowardYMinus)},
          tiles(5, 5, {{0, 2}, {2, 2}, {0, 3}, {2, 3}})),
     "room 0, enemy 1: from (1, 4) it can come to (1, 2) and wait there for ever",
     "the chase never brings"},
    {"VisibleObjectsAndDrops",
     hall(
         {object(3, 1, 7).with("mod", 2), object(0, 4, ObjectType::HealingPotion)},
         {enemy(3, 2, 0, TowardXMinus).with("object", JsonObject().with("type", ObjectType::Key))}),
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Sight, CheckWarnings, ::testing::ValuesIn(sightCases), warningCaseName);

// The enemies move together on their timers: the one behind waits while the first walks up and
// then has no way past it, so only the first reaches the hero.
TEST(Chase, EnemiesMoveTogetherAndBlockEachOther) {
    std::vector<Room> rooms(1);
    Room& room = rooms[0];
    room.w = room.h = 5;
    room.tiles.assign(roomCells, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            room.tiles[y * roomSize + x] = x == 1 || y == 0 ? 1 : 0;
    Enemy front, back;
    front.x = back.x = 1;
    front.y = 2;
    back.y = 4;
    front.hp = back.hp = 4;
    room.enemies = {front, back};
    EXPECT_EQ(chaseReachesHero(room, 1, 0), (std::vector<bool>{true, false}));
    EXPECT_TRUE(chaseReachesHeroAlone(room, back, 1, 0));
    room.enemies[0].hp = 0; // killed: no longer in the way
    EXPECT_EQ(chaseReachesHero(room, 1, 0), (std::vector<bool>{false, true}));
}

} // namespace

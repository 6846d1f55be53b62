// The checker's goal search and the bot's route planner each follow the hero's moves on their own
// terms (keys only counted, enemies taken as fought). For every press from every cell of a few
// small dungeons, with a few keys carried, what they think happens is what the play state does:
// a rule changed in one of them and not the others fails here. The locked doors' rule is played
// as the game has it and as two others (a key kept, two keys used up), so a count of keys that
// goes round the rule fails too, in single presses and in whole games of the bot.

#include "PlayFixture.h"

#include "checks/GoalSearch.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/LinkLookup.h"
#include "tools/bot/PlaytestBot.h"
#include "tools/bot/RoutePlanner.h"

#include <algorithm>
#include <ostream>
#include <tuple>

namespace {

using Held = ScriptedControls::Held;
using namespace support; // the dungeon builders

// Where a press left the hero: the room, the cell and the keys carried.
struct Outcome {
    int room = 0;
    int x = 0;
    int y = 0;
    int keys = 0;
    bool operator==(const Outcome& o) const {
        return room == o.room && x == o.x && y == o.y && keys == o.keys;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "room " << o.room << " (" << o.x << ", " << o.y << ") with " << o.keys << " keys";
}

struct AgreementCase {
    const char* name;
    std::vector<JsonObject> rooms;
};

void PrintTo(const AgreementCase& c, std::ostream* out) {
    *out << c.name;
}

// Rules a locked door could follow, the game's among them.
struct DoorRule {
    const char* name;
    LockedDoorKeys keys;
};

void PrintTo(const DoorRule& r, std::ostream* out) {
    *out << r.name;
}

const DoorRule keyUsedUp{"KeyUsedUp", {1, 1}};
const DoorRule keyKept{"KeyKept", {1, 0}};
const DoorRule twoKeysUsedUp{"TwoKeysUsedUp", {2, 2}};
const DoorRule doorRules[] = {{"TheGames", lockedDoorKeys}, keyUsedUp, keyKept, twoKeysUsedUp};

const AgreementCase agreementCases[] = {
    // A locked door out and a door back.
    {"LockedDoor",
     {room(3, 1).with("links", {link(2, 0, TowardXPlus, LockedDoor, 1, 0, 0)}),
      room(3, 1).with("links", {link(0, 0, TowardXMinus, Door, 0, 2, 0)})}},
    // Two locked doors in a row: the second needs a key of its own.
    {"TwoLockedDoors",
     {room(3, 1).with("links", {link(2, 0, TowardXPlus, LockedDoor, 1, 0, 0)}),
      room(2, 1).with("links", {link(1, 0, TowardXPlus, LockedDoor, 2, 0, 0)}),
      room(2, 1).with("links", {link(0, 0, TowardXMinus, Door, 0, 0, 0)})}},
    // Stairs stepped onto, and a passage back pushed from a cell beside the arrival.
    {"Stairs",
     {room(3, 2).with("links", {link(2, 1, TowardXPlus, WalkOn, 1, 1, 1)}),
      room(3, 2).with("links", {link(0, 1, TowardXMinus, Passage, 0, 0, 0)})}},
    // Two links on one cell and edge: the first is the one taken; a locked door behind an open
    // passage is never tried. A link toward floor is walked past instead.
    {"FirstLinkOfAnEdge",
     {room(3, 3)
          .with("data", tiles(3, 3, {{1, 1}}))
          .with("links",
                {link(0, 0, TowardXPlus, Door, 1, 0, 0), link(0, 2, TowardYPlus, 0, 1, 0, 0),
                 link(0, 2, TowardYPlus, LockedDoor, 1, 1, 0),
                 link(1, 0, TowardYPlus, LockedDoor, 1, 1, 0),
                 link(2, 2, TowardXPlus, LockedDoor, 1, 1, 0)}),
      room(2, 1)}},
};

class RuleAgreement : public PlayFixture,
                      public ::testing::WithParamInterface<std::tuple<AgreementCase, DoorRule>> {
  protected:
    // The press toward dir from (x, y) of room with keys carried, as the play state makes it from
    // the dungeon as loaded.
    Outcome played(const std::vector<Room>& loaded, int room, int x, int y, int dir, int keys) {
        play().doorKeys = std::get<1>(GetParam()).keys;
        play().rooms = loaded;
        play().room = room;
        placeHero(x, y, TowardYPlus);
        play().inventory.assign(1, heroStartWeapon);
        play().inventory.insert(play().inventory.end(), keys, RoomObject{0, 0, ObjectType::Key, 0});
        static bool Held::*const keyOf[directionCount] = {&Held::up, &Held::down, &Held::right,
                                                          &Held::left};
        tap(keyOf[dir]);
        return {play().room, play().x, play().y, play().keysCarried()};
    }
};

TEST_P(RuleAgreement, SearchAndPlannerFollowEveryPressAsThePlayMakesIt) {
    const auto& [dungeonCase, rule] = GetParam();
    startGame(dungeonCase.rooms);
    std::vector<Room> loaded;
    ASSERT_TRUE(parseDungeon(dungeon(dungeonCase.rooms), loaded));
    const LinkLookup links(loaded);
    for (int r = 0; r < static_cast<int>(loaded.size()); ++r)
        for (int cell = 0; cell < roomCells; ++cell) {
            const int x = cell % roomSize;
            const int y = cell / roomSize;
            if (!isFloorCell(loaded[r], x, y))
                continue;
            for (int dir = 0; dir < directionCount; ++dir)
                for (int keys = 0; keys <= 3; ++keys) {
                    const Outcome stays{r, x, y, keys};
                    const Outcome real = played(loaded, r, x, y, dir, keys);

                    SearchedStep step;
                    const Outcome searched =
                        searchedStep(loaded, links, r, x, y, dir, keys, step, rule.keys)
                            ? Outcome{step.room, step.x, step.y, step.keys}
                            : stays;
                    const RoutePlanner::Press press =
                        RoutePlanner::pressFrom(loaded, {r, x, y}, dir, keys, rule.keys);
                    const Outcome planned = press.move.moves() ? Outcome{press.to.room, press.to.x,
                                                                         press.to.y, press.keysLeft}
                                                               : stays;

                    const std::string from = "from " + ::testing::PrintToString(stays) +
                                             " toward " + std::to_string(dir);
                    EXPECT_EQ(searched, real) << "the goal search, " << from;
                    EXPECT_EQ(planned, real) << "the route planner, " << from;
                }
        }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RuleAgreement,
                         ::testing::Combine(::testing::ValuesIn(agreementCases),
                                            ::testing::ValuesIn(doorRules)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

// A row of rooms, each a locked door away from the next, with a key on the way to every door and
// the goal in the last room: doors doors and doors keys.
std::vector<JsonObject> keyAndDoorRow(int doors) {
    std::vector<JsonObject> rooms;
    for (int r = 0; r <= doors; ++r) {
        const int w = r == 0 ? 3 : 2; // the start cell, (1, 0), comes before the first key
        JsonObject next = room(w, 1);
        if (r < doors)
            next = next.with("objects", {object(w - 1, 0, ObjectType::Key)})
                       .with("links", {link(w - 1, 0, TowardXPlus, LockedDoor, r + 1, 0, 0)});
        else
            next = next.with("objects", {object(w - 1, 0, ObjectType::Goal).with("mod", 0)});
        rooms.push_back(next);
    }
    return rooms;
}

// Two keys lying off the way to one locked door, behind which lies the goal.
std::vector<JsonObject> twoKeysOffTheWay() {
    return {room(3, 3)
                .with("objects", {object(0, 2, ObjectType::Key), object(2, 2, ObjectType::Key)})
                .with("links", {link(2, 0, TowardXPlus, LockedDoor, 1, 0, 0)}),
            room(2, 1).with("objects", {object(1, 0, ObjectType::Goal).with("mod", 0)})};
}

// One key for two locked doors in a row.
std::vector<JsonObject> oneKeyTwoDoors() {
    return {room(3, 1)
                .with("objects", {object(2, 0, ObjectType::Key)})
                .with("links", {link(2, 0, TowardXPlus, LockedDoor, 1, 0, 0)}),
            room(2, 1).with("links", {link(1, 0, TowardXPlus, LockedDoor, 2, 0, 0)}),
            room(2, 1).with("objects", {object(1, 0, ObjectType::Goal).with("mod", 0)})};
}

struct WholeGameCase {
    std::string name;
    DoorRule rule;
    std::vector<JsonObject> rooms;
    GoalSearch::Outcome searched; // the bot wins exactly when the goal is Reached
};

void PrintTo(const WholeGameCase& c, std::ostream* out) {
    *out << c.name;
}

using Found = GoalSearch::Outcome;
const WholeGameCase wholeGameCases[] = {
    {"SevenDoorsKeysUsedUp", keyUsedUp, keyAndDoorRow(7), Found::Reached},
    // Seven kept keys and the dagger fill every slot on the goal.
    {"SevenDoorsKeysKept", keyKept, keyAndDoorRow(7), Found::InventoryFull},
    {"SevenDoorsTwoKeysEach", twoKeysUsedUp, keyAndDoorRow(7), Found::Unreached},
    {"TwoKeysKeyUsedUp", keyUsedUp, twoKeysOffTheWay(), Found::Reached},
    {"TwoKeysKeyKept", keyKept, twoKeysOffTheWay(), Found::Reached},
    {"TwoKeysTwoKeysUsedUp", twoKeysUsedUp, twoKeysOffTheWay(), Found::Reached},
    {"OneKeyTwoDoorsKeyUsedUp", keyUsedUp, oneKeyTwoDoors(), Found::Unreached},
    {"OneKeyTwoDoorsKeyKept", keyKept, oneKeyTwoDoors(), Found::Reached},
    {"OneKeyTwoDoorsTwoKeysUsedUp", twoKeysUsedUp, oneKeyTwoDoors(), Found::Unreached},
};

class WholeGameAgreement : public PlayFixture,
                           public ::testing::WithParamInterface<WholeGameCase> {};

TEST_P(WholeGameAgreement, TheGoalSearchAndTheBotCountKeysByTheRule) {
    const WholeGameCase& c = GetParam();
    std::vector<Room> loaded;
    ASSERT_TRUE(parseDungeon(dungeon(c.rooms), loaded));
    GoalSearch search;
    search.doorKeys = c.rule.keys;
    search.run(loaded, LinkLookup(loaded), startRoom, startX, startY);
    EXPECT_EQ(static_cast<int>(search.outcome), static_cast<int>(c.searched)) << "the goal search";

    startGame(c.rooms);
    play().doorKeys = c.rule.keys;
    PlaytestBot bot;
    EXPECT_EQ(botPlays(bot, 20000), c.searched == Found::Reached) << "the bot, as the search found";
}

INSTANTIATE_TEST_SUITE_P(Dungeons, WholeGameAgreement, ::testing::ValuesIn(wholeGameCases),
                         [](const auto& info) { return info.param.name; });

} // namespace

// The checker's goal search and the bot's route planner each follow the hero's moves on their own
// terms (keys only counted, enemies taken as fought). For every press from every cell of a few
// small dungeons, with a few keys carried, what they think happens is what the play state does:
// a rule changed in one of them and not the others fails here.

#include "PlayFixture.h"

#include "checks/GoalSearch.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/LinkLookup.h"
#include "tools/bot/RoutePlanner.h"

#include <algorithm>
#include <ostream>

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

class RuleAgreement : public PlayFixture, public ::testing::WithParamInterface<AgreementCase> {
  protected:
    // The press toward dir from (x, y) of room with keys carried, as the play state makes it from
    // the dungeon as loaded.
    Outcome played(const std::vector<Room>& loaded, int room, int x, int y, int dir, int keys) {
        play().rooms = loaded;
        play().room = room;
        placeHero(x, y, TowardYPlus);
        play().inventory.assign(1, heroStartWeapon);
        play().inventory.insert(play().inventory.end(), keys, RoomObject{0, 0, Key, 0});
        static bool Held::*const keyOf[directionCount] = {&Held::up, &Held::down, &Held::right,
                                                          &Held::left};
        tap(keyOf[dir]);
        return {play().room, play().x, play().y, play().keysCarried()};
    }
};

TEST_P(RuleAgreement, SearchAndPlannerFollowEveryPressAsThePlayMakesIt) {
    startGame(GetParam().rooms);
    std::vector<Room> loaded;
    ASSERT_TRUE(parseDungeon(dungeon(GetParam().rooms), loaded));
    const LinkLookup links(loaded);
    for (int r = 0; r < static_cast<int>(loaded.size()); ++r)
        for (int cell = 0; cell < roomCells; ++cell) {
            const int x = cell % roomSize;
            const int y = cell / roomSize;
            if (!isFloorCell(loaded[r], x, y))
                continue;
            for (int dir = 0; dir < directionCount; ++dir)
                for (int keys = 0; keys <= 2; ++keys) {
                    const Outcome stays{r, x, y, keys};
                    const Outcome real = played(loaded, r, x, y, dir, keys);

                    SearchedStep step;
                    const Outcome searched = searchedStep(loaded, links, r, x, y, dir, keys, step)
                                                 ? Outcome{step.room, step.x, step.y, step.keys}
                                                 : stays;
                    const RoutePlanner::Press press =
                        RoutePlanner::pressFrom(loaded, {r, x, y}, dir, keys);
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

INSTANTIATE_TEST_SUITE_P(Rooms, RuleAgreement, ::testing::ValuesIn(agreementCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

/*
 * Builds small dungeon documents, runs checkDungeon on them and looks at what it reports. Sound
 * dungeons must leave both the error and the warning list empty, while a broken one must show its
 * message in the list its severity names and may report more besides. The last tests pass the
 * report on: summaryLine turns it into counts, and arrivalsInto reads its rooms. Each test checks
 * its document afresh and shares just constants with the others, so the order of the tests does
 * not matter.
 */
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

// A 3 x 1 room holding the goal on (2, 0).
JsonObject goalRoom() {
    // The goal is one step from (1, 0), where the hero starts, so this room also serves as a whole
    // sound dungeon, and what a case adds to it is what brings the finding.
    return room(3, 1).with("objects", {object(2, 0, ObjectType::Goal)});
}

// Two rooms in a row joined through room 0's east edge by a passage of the given type, with the
// given objects in room 0; room 1 holds the goal.
std::vector<JsonObject> corridorRooms(LinkType door, const std::vector<JsonObject>& objects = {}) {
    // The given type goes on the way out of room 0 alone; the way back is a plain Door, so a
    // locked corridor needs one key. Each link arrives on the cell where the other starts, (0, 0)
    // of room 1 and (2, 0) of room 0, which avoids the warning about a missing way back.
    return {
        room(3, 1).with("objects", objects).with("links", {link(2, 0, TowardXPlus, door, 1, 0, 0)}),
        goalRoom().with("links", {link(0, 0, TowardXMinus, Door, 0, 2, 0)})};
}

// The corridor and any further rooms after it.
std::string corridor(LinkType door, const std::vector<JsonObject>& objects = {},
                     const std::vector<JsonObject>& further = {}) {
    std::vector<JsonObject> rooms = corridorRooms(door, objects);
    // Further rooms are numbered from 2 on and the corridor has no link to them, which is how room
    // 2 becomes unreachable in the case table.
    rooms.insert(rooms.end(), further.begin(), further.end());
    return dungeon(rooms);
}

std::string withMessage(const std::string& message) {
    return dungeon({goalRoom().with("message", message)});
}

TEST(Check, SoundDungeonsPass) {
    for (const std::string& text :
         {withMessage("Hello, hero! (1/2) @ 9:30 - it's +"), corridor(Door),
          corridor(LockedDoor, {object(0, 0, ObjectType::Key)})}) {
        const DungeonReport report = checkDungeon(text);
        // front() is evaluated only when the expectation fails, that is when the list has an
        // entry, so it is not called on an empty list.
        EXPECT_TRUE(report.errors.empty()) << report.errors.front();
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    }
}

TEST(Check, AKeyDroppedByAnEnemyOpensTheDoor) {
    // Without "object" an enemy leaves a key.
    std::vector<JsonObject> rooms = corridorRooms(LockedDoor);
    // An enemy without "object" brings a warning of its own, so this test looks at the errors
    // alone.
    rooms[0].with("enemies", {enemy(0, 0, 0, TowardXPlus)});
    const DungeonReport report = checkDungeon(dungeon(rooms));
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
}

struct BrokenCase {
    const char* name;
    std::string document;
    bool isError; // false: a warning
    // A part of the message is enough, as in "which is a walk-on passage".
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportsBrokenDungeon : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ReportsBrokenDungeon, Document) {
    const DungeonReport report = checkDungeon(GetParam().document);
    // Just the list for the expected severity is searched, so the right words at the wrong
    // severity fail.
    const std::vector<std::string>& found = GetParam().isError ? report.errors : report.warnings;
    EXPECT_TRUE(support::mentions(found, GetParam().message))
        << "expected \"" << GetParam().message << "\", got:" << support::reportLines(report);
}

// Two locked doors in a row, one key before them.
const std::string twoKeysTwoLocks =
    dungeon({room(3, 1)
                 .with("objects", {object(0, 0, ObjectType::Key)})
                 .with("links", {link(2, 0, TowardXPlus, LockedDoor, 1, 0, 0)}),
             room(3, 1).with("links", {link(0, 0, TowardXMinus, Door, 0, 2, 0),
                                       link(2, 0, TowardXPlus, LockedDoor, 2, 0, 0)}),
             goalRoom().with("links", {link(0, 0, TowardXMinus, Door, 1, 2, 0)})});

// LockedDoorWithoutKey and LockedDoorNamed use the same document, which yields an error for the
// goal and a warning for the door. In KeyIsUsedUpByItsDoor the key from (0, 0) is spent on the way
// into room 1, so the door to room 2 stays shut. In StairsBounceBack the passage on (2, 0) of room
// 0 puts the hero on (1, 0) of room 1, and one more step toward x + 1 is (2, 0), which leads back
// to room 0.
const BrokenCase brokenCases[] = {
    {"UnreachableRoom", corridor(Door, {}, {room(2, 2).with("message", "Lost")}), false,
     "room 2: cannot be reached from the start"},
    {"LockedDoorWithoutKey", corridor(LockedDoor), true,
     "the goal cannot be reached from the start with the keys the dungeon provides"},
    {"LockedDoorNamed", corridor(LockedDoor), false,
     "room 0, link 0: this locked door can never be opened"},
    {"KeyIsUsedUpByItsDoor", twoKeysTwoLocks, true, "the goal cannot be reached"},
    {"MessageOutsideCharset", withMessage("Halt; who goes there?"), true,
     "room 0: message character 5 (';') is not in the font"},
    {"MessageTooLong", withMessage(std::string(43, 'a')), true,
     "room 0: message is 43 characters long, the screen fits 42"},
    {"NoGoal", dungeon({room(3, 1)}), true, "no goal object"},
    {"StartNotFloor", dungeon({room(1, 1).with("objects", {object(0, 0, ObjectType::Goal)})}), true,
     "room 0: the hero starts on (1, 0), which is not floor"},
    {"LoaderRuleFirst",
     dungeon({JsonObject().with("links", {JsonObject().with("target", target(40))})}), true,
     "room 0, link 0: target room 40 does not exist"},
    {"ArrivalNotFloor",
     dungeon({goalRoom().with("links", {link(2, 0, TowardXPlus, Door, 0, 5, 5)})}), true,
     "room 0, link 0: arrives on (5, 5) of room 0, which is not floor"},
    {"ArrivalOnWalkOn",
     dungeon({goalRoom().with("links", {link(0, 0, TowardXMinus, WalkOn, 0, 0, 0)})}), true,
     "which is a walk-on passage"},
    {"PushLinkInsideTheRoom",
     dungeon({goalRoom().with("links", {link(1, 0, TowardXPlus, Door, 0, 0, 0)})}), false,
     "room 0, link 0: the cell beyond, (2, 0), is floor: pushing there walks on instead"},
    {"NoWayBack",
     dungeon({room(3, 1).with("links", {link(2, 0, TowardXPlus, Door, 1, 0, 0)}), goalRoom()}),
     false, "room 0, link 0: no passage back to room 0 at or beside (0, 0) of room 1"},
    {"StrongEnemyBesideArrival",
     dungeon({room(3, 1).with("links", {link(2, 0, TowardXPlus, Door, 1, 0, 0)}),
              goalRoom()
                  .with("links", {link(0, 0, TowardXMinus, Door, 0, 2, 0)})
                  .with("enemies", {enemy(1, 0, 2, TowardXMinus)})}),
     false, "room 0, link 0: a kind 2 enemy waits beside the arrival (0, 0) of room 1"},
    {"HiddenPassage",
     dungeon({goalRoom().with("links", {link(2, 0, TowardXPlus, Passage, 0, 1, 0)})}), false,
     "room 0, link 0: not drawn"},
    {"StairsBounceBack",
     dungeon({room(3, 1).with("links", {link(2, 0, TowardXPlus, WalkOn, 1, 1, 0)}),
              room(3, 1)
                  .with("objects", {object(0, 0, ObjectType::Goal)})
                  .with("links", {link(2, 0, TowardXPlus, WalkOn, 0, 1, 0)})}),
     false, "holding the key leads straight onto the walk-on passage at (2, 0) of room 1"},
    {"ObjectOffTheFloor",
     dungeon({room(3, 1).with(
         "objects", {object(2, 0, ObjectType::Goal), object(4, 4, ObjectType::HealingPotion)})}),
     false, "room 0, object 1: (4, 4) is not floor"},
    {"WeaponThatDisarms",
     dungeon({room(3, 1).with("objects",
                              {object(2, 0, ObjectType::Goal), object(0, 0, 7).with("mod", 0)})}),
     false, "room 0, object 1: weapon with mod 0"},
    {"UnknownEnemy", dungeon({goalRoom().with("enemies", {enemy(0, 0, 7, TowardYMinus)})}), false,
     "room 0, enemy 0: type 7 is no enemy kind"},
};

INSTANTIATE_TEST_SUITE_P(Check, ReportsBrokenDungeon, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Check, SummaryCountsTheDungeon) {
    const DungeonReport report =
        checkDungeon(corridor(LockedDoor, {object(0, 0, ObjectType::Key)}));
    // The two objects are the key, type 0, and the goal, type 10; the two links are the locked way
    // out and the plain door back.
    EXPECT_EQ(summaryLine(report),
              "2 rooms, 0 enemies (by kind 0..2: 0 0 0), 2 objects (by type "
              "0..10: 1 0 0 0 0 0 0 0 0 0 1) and 0 left by enemies, 2 links (by type 0..4: 0 0 0 1 "
              "1); 0 errors, 0 warnings");
}

TEST(Check, ArrivalsListEveryWayIn) {
    const DungeonReport report = checkDungeon(corridor(Door));
    // Room 0 is entered at the start and through room 1's door, pushed toward x - 1 and so facing
    // 3; room 1 is entered through room 0's door, facing 2. The sizes are asserted because the
    // lists are indexed right after.
    const std::vector<Arrival> start = arrivalsInto(report.rooms, 0);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].x, 1); // the start comes first
    EXPECT_EQ(start[1].x, 2);
    EXPECT_EQ(start[1].dir, 3); // facing as pushed
    const std::vector<Arrival> far = arrivalsInto(report.rooms, 1);
    ASSERT_EQ(far.size(), 1u);
    EXPECT_EQ(far[0].dir, 2);
}

} // namespace

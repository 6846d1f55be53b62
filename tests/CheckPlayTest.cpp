// What plays differently from how it is drawn or written is never reported clean: an enemy on the
// start or an arrival, two objects on one cell, null for a number, an enemy that says nothing of
// its drop, a way back that lands one cell off, a room with no way out, and the keys of other
// formats.
#include "checks/CheckReportText.h"
#include "checks/DungeonCheck.h"
#include "dungeon/GridRules.h"
#include "support/DungeonJson.h"
#include "support/ReportLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support;

// A 5 x 5 room where the hero starts on (1, 0), the goal on (4, 4).
JsonObject start() {
    return room(5, 5).with("objects", {object(4, 4, ObjectType::Goal)});
}

// Room 0 with a door toward x + 1 on (4, 2) into room 1's (0, 2), and room 1 with its door back.
std::vector<JsonObject> pair(int backToX = 4, int backToY = 2) {
    return {start().with("links", {link(4, 2, TowardXPlus, Door, 1, 0, 2)}),
            room(5, 5).with("links", {link(0, 2, TowardXMinus, Door, 0, backToX, backToY)})};
}

struct PlayCase {
    const char* name;
    std::string document;
    bool isError;
    const char* text;
};

void PrintTo(const PlayCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<PlayCase> playCases() {
    std::vector<JsonObject> guarded = pair();
    guarded[1].with("enemies", {enemy(0, 2, 0, TowardXMinus).with("object", drop(-1, 0))});
    std::vector<JsonObject> deadEnd = pair();
    deadEnd[1] = room(5, 5); // no way back, nothing to find
    return {
        {"EnemyOnTheStart",
         dungeon(
             {start().with("enemies", {enemy(1, 0, 0, TowardYPlus).with("object", drop(-1, 0))})}),
         true, "room 0, enemy 0: stands on (1, 0), where the hero starts"},
        {"EnemyOnAnArrival", dungeon(guarded), true,
         "room 0, link 0: an enemy stands on the arrival (0, 2) of room 1"},
        {"TwoObjectsOnOneCell",
         dungeon({start().with("objects",
                               {object(4, 4, ObjectType::Goal), object(2, 2, ObjectType::Key),
                                object(2, 2, ObjectType::Key)})}),
         false, "room 0, object 2: lies on (2, 2) with room 0, object 1: only one is drawn"},
        {"NullForANumber",
         dungeon(
             {start().with("objects", {object(4, 4, ObjectType::Goal).withRaw("mod", "null")})}),
         true, "room 0, object 0: `mod` is null, which the game reads as 0"},
        {"NullInData",
         dungeon({start().withRaw("data", "[1, 1, null, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "
                                          "1, 1, 1, 1, 1, 1, 1, 1]")}),
         true, "room 0: \"data\" value 2 is null, which the game reads as 0"},
        {"EnemySaysNothingOfItsDrop", dungeon({start().with("enemies", {enemy(3, 3, 0, 0)})}),
         false, "room 0, enemy 0: no `object`: when killed it leaves a key (type 0)"},
        {"WayBackOneCellOff", dungeon(pair(4, 3)), false,
         "room 0, link 0: the way back, room 1, link 0, lands on (4, 3), one cell off this "
         "passage at (4, 2)"},
        {"RoomWithNoWayOut", dungeon(deadEnd), true,
         "room 1: can be entered but never left, and holds no goal"},
        {"DropForObject",
         dungeon({start().with("enemies", {enemy(3, 3, 0, 0).with("drop", drop(-1, 0))})}), true,
         "room 0, enemy 0: `drop`: no such key; did you mean `object`?"},
        {"DirectionForDir",
         dungeon({start().with("enemies", {JsonObject()
                                               .with("x", 3)
                                               .with("y", 3)
                                               .with("type", 0)
                                               .with("direction", 1)
                                               .with("object", drop(-1, 0))})}),
         true, "room 0, enemy 0: `direction`: no such key; did you mean `dir`?"},
    };
}

class ReportsWhatPlaysWrongly : public ::testing::TestWithParam<PlayCase> {};

TEST_P(ReportsWhatPlaysWrongly, AtTheElement) {
    const PlayCase& c = GetParam();
    const DungeonReport report = checkDungeon(c.document);
    EXPECT_TRUE(mentions(c.isError ? report.errors : report.warnings, c.text))
        << c.text << reportLines(report);
}

INSTANTIATE_TEST_SUITE_P(Check, ReportsWhatPlaysWrongly, ::testing::ValuesIn(playCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckPlay, TheWayBackOntoThePassageItselfAndARoomWithTheGoalAreFine) {
    const DungeonReport fine = checkDungeon(dungeon(pair()));
    EXPECT_FALSE(mentions(fine.warnings, "one cell off")) << reportLines(fine);
    std::vector<JsonObject> goalInside = pair();
    goalInside[0] = room(5, 5).with("links", {link(4, 2, TowardXPlus, Door, 1, 0, 2)});
    goalInside[1] = room(5, 5).with("objects", {object(3, 3, ObjectType::Goal)});
    const DungeonReport trap = checkDungeon(dungeon(goalInside));
    EXPECT_FALSE(mentions(trap.errors, "never left")) << reportLines(trap);
}

// A message is measured in characters, as the screen shows them, not in bytes.
TEST(CheckPlay, AMessagesLengthIsCountedInCharacters) {
    std::string message(41, 'a');
    message += "\xc3\xa9"; // one character, two bytes: 42 characters fit
    const DungeonReport report = checkDungeon(dungeon({start().with("message", message)}));
    EXPECT_FALSE(mentions(report.errors, "characters long")) << reportLines(report);
    const DungeonReport longer =
        checkDungeon(dungeon({start().with("message", message + "\xc3\xa9")}));
    EXPECT_TRUE(mentions(longer.errors, "message is 43 characters long")) << reportLines(longer);
}

// A value of the wrong type is quoted as written, without the comment before it.
TEST(CheckPlay, AWrongValueIsQuotedWithoutItsComment) {
    const DungeonReport report =
        checkDungeon("{\"rooms\": [{\"w\": 3, \"h\": 1,\n  // the welcome\n  \"message\": 3}]}");
    ASSERT_FALSE(report.errors.empty());
    EXPECT_TRUE(mentions(report.errors, "room 0: \"message\" is not a string: 3"))
        << reportLines(report);
    EXPECT_FALSE(mentions(report.errors, "welcome")) << reportLines(report);
}

// A misspelt key makes the game read another value; what follows from it comes last, marked.
TEST(CheckPlay, WhatFollowsFromAMisspeltKeyComesLastAndMarked) {
    JsonObject misspelt = start();
    misspelt.with("links", {JsonObject()
                                .with("x", 4)
                                .with("y", 2)
                                .with("dir", TowardXPlus)
                                .with("type", Door)
                                .with("tagret", target(1, 0, 2))});
    const std::string document = dungeon({misspelt, room(5, 5)});
    const std::vector<std::string> lines =
        checkReportText("mine.json", document, checkDungeon(document));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("`tagret`: no such key; did you mean `target`?"), std::string::npos)
        << lines[0];
    bool missingMarked = false;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        if (lines[i].find("`target` is missing (written `tagret`?)") != std::string::npos)
            missingMarked = lines[i].find("(follows from the above)") != std::string::npos;
        if (lines[i].find("(follows from the above)") == std::string::npos)
            continue;
        for (std::size_t j = i + 1; j + 1 < lines.size(); ++j) {
            EXPECT_NE(lines[j].find("(follows from the above)"), std::string::npos)
                << "a follow-on before a finding of its own: " << lines[j];
        }
    }
    EXPECT_TRUE(missingMarked) << ::testing::PrintToString(lines);
}

} // namespace

#include "dungeon/DungeonCheck.h"
#include "support/ReportLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two rooms in a row joined through room 0's east edge; room 1 holds the goal. The placeholders
// {door}, {keys} and {extra} are filled per case.
std::string corridor(const std::string& door, const std::string& keys,
                     const std::string& extra = "") {
    std::string text = R"({"rooms": [
        {"w": 3, "h": 1, "objects": [{keys}],
         "links": [{"x": 2, "y": 0, "dir": 2, "type": {door}, "target": {"room": 1, "x": 0, "y": 0}}]},
        {"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}],
         "links": [{"x": 0, "y": 0, "dir": 3, "type": 3, "target": {"room": 0, "x": 2, "y": 0}}]}
        {extra}]})";
    const auto fill = [&text](const std::string& name, const std::string& value) {
        text.replace(text.find(name), name.size(), value);
    };
    fill("{door}", door);
    fill("{keys}", keys);
    fill("{extra}", extra);
    return text;
}

const char* const oneRoom = R"({"rooms": [{"w": 3, "h": 1, "message": "{message}",
    "objects": [{"x": 2, "y": 0, "type": 10}]}]})";

std::string withMessage(const std::string& message) {
    std::string text = oneRoom;
    text.replace(text.find("{message}"), 9, message);
    return text;
}

TEST(Check, SoundDungeonsPass) {
    for (const std::string& text :
         {withMessage("Hello, hero! (1/2) @ 9:30 - it's +"), corridor("3", ""),
          corridor("4", R"({"x": 0, "y": 0, "type": 0})")}) {
        const DungeonReport report = checkDungeon(text);
        EXPECT_TRUE(report.errors.empty()) << report.errors.front();
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    }
}

TEST(Check, AKeyDroppedByAnEnemyOpensTheDoor) {
    // Without "object" an enemy leaves a key.
    std::string text = corridor("4", "");
    text.replace(text.find("\"objects\": []"), 13,
                 R"("objects": [], "enemies": [{"x": 0, "y": 0, "type": 0, "dir": 2}])");
    const DungeonReport report = checkDungeon(text);
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
}

struct BrokenCase {
    const char* name;
    std::string document;
    bool isError; // false: a warning
    const char* message;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportsBrokenDungeon : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ReportsBrokenDungeon, Document) {
    const DungeonReport report = checkDungeon(GetParam().document);
    const std::vector<std::string>& found = GetParam().isError ? report.errors : report.warnings;
    EXPECT_TRUE(support::mentions(found, GetParam().message))
        << "expected \"" << GetParam().message << "\", got:" << support::reportLines(report);
}

const std::string twoKeysTwoLocks = R"({"rooms": [
    {"w": 3, "h": 1, "objects": [{"x": 0, "y": 0, "type": 0}],
     "links": [{"x": 2, "y": 0, "dir": 2, "type": 4, "target": {"room": 1, "x": 0, "y": 0}}]},
    {"w": 3, "h": 1,
     "links": [{"x": 0, "y": 0, "dir": 3, "type": 3, "target": {"room": 0, "x": 2, "y": 0}},
               {"x": 2, "y": 0, "dir": 2, "type": 4, "target": {"room": 2, "x": 0, "y": 0}}]},
    {"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}],
     "links": [{"x": 0, "y": 0, "dir": 3, "type": 3, "target": {"room": 1, "x": 2, "y": 0}}]}]})";

const BrokenCase brokenCases[] = {
    {"UnreachableRoom", corridor("3", "", R"(, {"w": 2, "h": 2, "message": "Lost"})"), false,
     "room 2: cannot be reached from the start"},
    {"LockedDoorWithoutKey", corridor("4", ""), true,
     "the goal cannot be reached from the start with the keys the dungeon provides"},
    {"LockedDoorNamed", corridor("4", ""), false,
     "room 0, link 0: this locked door can never be opened"},
    {"KeyIsUsedUpByItsDoor", twoKeysTwoLocks, true, "the goal cannot be reached"},
    {"MessageOutsideCharset", withMessage("Halt; who goes there?"), true,
     "room 0: message character 5 (';') is not in the font"},
    {"MessageTooLong", withMessage(std::string(43, 'a')), true,
     "room 0: message is 43 characters long, the screen fits 42"},
    {"NoGoal", R"({"rooms": [{"w": 3, "h": 1}]})", true, "no goal object"},
    {"StartNotFloor", R"({"rooms": [{"w": 1, "h": 1, "objects": [{"x": 0, "y": 0, "type": 10}]}]})",
     true, "room 0: the hero starts on (1, 0), which is not floor"},
    {"LoaderRuleFirst", R"({"rooms": [{"links": [{"target": {"room": 40}}]}]})", true,
     "room 0, link 0: target room 40 does not exist"},
    {"ArrivalNotFloor",
     R"({"rooms": [{"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}],
         "links": [{"x": 2, "y": 0, "dir": 2, "type": 3, "target": {"room": 0, "x": 5, "y": 5}}]}]})",
     true, "room 0, link 0: arrives on (5, 5) of room 0, which is not floor"},
    {"ArrivalOnWalkOn",
     R"({"rooms": [{"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}],
         "links": [{"x": 0, "y": 0, "dir": 3, "type": 2, "target": {"room": 0, "x": 0, "y": 0}}]}]})",
     true, "which is a walk-on passage"},
    {"PushLinkInsideTheRoom",
     R"({"rooms": [{"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}],
         "links": [{"x": 1, "y": 0, "dir": 2, "type": 3, "target": {"room": 0, "x": 0, "y": 0}}]}]})",
     false, "room 0, link 0: the cell beyond, (2, 0), is floor: pushing there walks on instead"},
    {"NoWayBack",
     R"({"rooms": [
         {"w": 3, "h": 1, "links": [{"x": 2, "y": 0, "dir": 2, "type": 3, "target": {"room": 1, "x": 0, "y": 0}}]},
         {"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}]}]})",
     false, "room 0, link 0: no passage back to room 0 at or beside (0, 0) of room 1"},
    {"StrongEnemyBesideArrival",
     R"({"rooms": [
         {"w": 3, "h": 1, "links": [{"x": 2, "y": 0, "dir": 2, "type": 3, "target": {"room": 1, "x": 0, "y": 0}}]},
         {"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}],
          "links": [{"x": 0, "y": 0, "dir": 3, "type": 3, "target": {"room": 0, "x": 2, "y": 0}}],
          "enemies": [{"x": 1, "y": 0, "type": 2, "dir": 3}]}]})",
     false, "room 0, link 0: a kind 2 enemy waits beside the arrival (0, 0) of room 1"},
    {"HiddenPassage",
     R"({"rooms": [{"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}],
         "links": [{"x": 2, "y": 0, "dir": 2, "type": 1, "target": {"room": 0, "x": 1, "y": 0}}]}]})",
     false, "room 0, link 0: not drawn"},
    {"StairsBounceBack",
     R"({"rooms": [
         {"w": 3, "h": 1, "links": [{"x": 2, "y": 0, "dir": 2, "type": 2, "target": {"room": 1, "x": 1, "y": 0}}]},
         {"w": 3, "h": 1, "objects": [{"x": 0, "y": 0, "type": 10}],
          "links": [{"x": 2, "y": 0, "dir": 2, "type": 2, "target": {"room": 0, "x": 1, "y": 0}}]}]})",
     false, "holding the key leads straight onto the walk-on passage at (2, 0) of room 1"},
    {"ObjectOffTheFloor",
     R"({"rooms": [{"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}, {"x": 4, "y": 4, "type": 1}]}]})",
     false, "room 0, object 1: (4, 4) is not floor"},
    {"WeaponThatDisarms",
     R"({"rooms": [{"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}, {"x": 0, "y": 0, "type": 7, "mod": 0}]}]})",
     false, "room 0, object 1: weapon with mod 0"},
    {"UnknownEnemy",
     R"({"rooms": [{"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10}],
         "enemies": [{"x": 0, "y": 0, "type": 7, "dir": 0}]}]})",
     false, "room 0, enemy 0: type 7 is no enemy kind"},
};

INSTANTIATE_TEST_SUITE_P(Check, ReportsBrokenDungeon, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Check, SummaryCountsTheDungeon) {
    const DungeonReport report = checkDungeon(corridor("4", R"({"x": 0, "y": 0, "type": 0})"));
    EXPECT_EQ(summaryLine(report),
              "2 rooms, 0 enemies (by kind 0..2: 0 0 0), 2 objects (by type "
              "0..10: 1 0 0 0 0 0 0 0 0 0 1) and 0 left by enemies, 2 links (by type 0..4: 0 0 0 1 "
              "1); 0 errors, 0 warnings");
}

TEST(Check, ArrivalsListEveryWayIn) {
    const DungeonReport report = checkDungeon(corridor("3", ""));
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

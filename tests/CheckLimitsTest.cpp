// The checker on files at the edges: values at the int limits, pick-ups whose sums would leave the
// int range, searches that could grow without end, and messages holding control bytes. Every case
// must come back with a report (the sanitizer build fails any overflow on the way).

#include "dungeon/DungeonCheck.h"
#include "support/DungeonJson.h"
#include "support/ReportLines.h"

#include <SFML/Graphics/VertexArray.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using support::mentions;

// One room holding the goal and the given objects and enemies.
std::string roomWith(const std::string& objects, const std::string& enemies = "") {
    return R"({"rooms": [{"w": 7, "h": 1, "objects": [{"x": 6, "y": 0, "type": 10})" +
           (objects.empty() ? "" : ", " + objects) + R"(], "enemies": [)" + enemies + "]}]}";
}

struct WarningCase {
    const char* name;
    std::string document;
    const char* warning; // empty: no warning at all
};

void PrintTo(const WarningCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckLimitWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(CheckLimitWarnings, NameRoomObjectAndValue) {
    const WarningCase& c = GetParam();
    const DungeonReport report = checkDungeon(c.document);
    EXPECT_TRUE(report.errors.empty()) << support::reportLines(report);
    if (std::string(c.warning).empty())
        EXPECT_TRUE(report.warnings.empty()) << support::reportLines(report);
    else
        EXPECT_TRUE(mentions(report.warnings, c.warning))
            << "expected \"" << c.warning << "\", got:" << support::reportLines(report);
}

const WarningCase warningCases[] = {
    {"ArmourOfIntMax", roomWith(R"({"x": 2, "y": 0, "type": 3, "mod": 2147483647})"),
     "room 0, object 1: mod 2147483647 lies outside -9999..9999"},
    {"WeaponOfIntMin", roomWith(R"({"x": 2, "y": 0, "type": 8, "mod": -2147483648})"),
     "room 0, object 1: mod -2147483648 lies outside -9999..9999"},
    {"HealingPotionOfIntMax", roomWith(R"({"x": 2, "y": 0, "type": 1, "mod": 2147483647})"),
     "room 0, object 1: mod 2147483647 lies outside"},
    {"HarmfulPotionBelowTheLimit", roomWith(R"({"x": 2, "y": 0, "type": 2, "mod": -10000})"),
     "room 0, object 1: mod -10000 lies outside"},
    {"DropOfIntMax", roomWith("", R"({"x": 3, "y": 0, "type": 0, "dir": 3,
                                      "object": {"type": 7, "mod": 2147483647}})"),
     "room 0, enemy 0, object: mod 2147483647 lies outside"},
    {"WeaponAtTheLimit", roomWith(R"({"x": 2, "y": 0, "type": 7, "mod": 9999})"), ""},
    {"UnusedModOfABonus", roomWith(R"({"x": 2, "y": 0, "type": 9, "mod": 2147483647})"), ""},
};

INSTANTIATE_TEST_SUITE_P(Check, CheckLimitWarnings, ::testing::ValuesIn(warningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A hub with the given number of keys and of locked doors, each door into a small room of its own
// with a passage back. Every set of doors opened is a state of its own, so many doors make the
// number of states explode.
std::string hubWithDoors(int keys, int doors) {
    using support::link;
    std::vector<support::JsonObject> objects = {support::object(3, 3, 10)};
    for (int i = 0; i < keys; ++i)
        objects.push_back(support::object(i % 7, i / 7, 0));
    std::vector<support::JsonObject> links;
    std::vector<support::JsonObject> rooms = {support::room(7, 7)};
    for (int i = 0; i < doors; ++i) {
        // Around the edge: x + 1 first, then y + 1, x - 1 and y - 1.
        const int side = i / 7;
        const int along = i % 7;
        const int x = side == 0 ? 6 : side == 1 ? along : side == 2 ? 0 : along;
        const int y = side == 0 ? along : side == 1 ? 6 : side == 2 ? along : 0;
        const int dir = side == 0 ? 2 : side == 1 ? 1 : side == 2 ? 3 : 0;
        links.push_back(link(x, y, dir, 4, i + 1, 0, 0));
        rooms.push_back(support::room(1, 1).with(
            "links", std::vector<support::JsonObject>{link(0, 0, 3, 3, 0, 3, 3)}));
    }
    rooms[0].with("objects", objects).with("links", links);
    return support::dungeon(rooms);
}

// Many links on one cell and edge of one room, the back way beside their arrival.
std::string crowdedLinks(int count) {
    std::string links;
    for (int i = 0; i < count; ++i)
        links += std::string(i ? "," : "") + R"({"x":6,"dir":2,"target":{"x":5}})";
    return R"({"rooms":[{"w":7,"h":7,"objects":[{"x":5,"y":5,"type":10}],"links":[)" + links +
           "]}]}";
}

TEST(CheckLimits, TwentyKeysInOneRoomAreDecided) {
    const DungeonReport report = checkDungeon(hubWithDoors(20, 1));
    EXPECT_TRUE(report.errors.empty()) << support::reportLines(report);
    EXPECT_FALSE(mentions(report.warnings, "could not decide")) << support::reportLines(report);
    EXPECT_FALSE(mentions(report.warnings, "can never be opened")) << support::reportLines(report);
}

TEST(CheckLimits, KeysUsedUpByTheirDoorsAreStillCounted) {
    // Three keys for four doors: one door stays shut whichever three are opened, yet each of them
    // can be opened, so none is reported.
    const DungeonReport report = checkDungeon(hubWithDoors(3, 4));
    EXPECT_TRUE(report.errors.empty()) << support::reportLines(report);
    EXPECT_FALSE(mentions(report.warnings, "can never be opened")) << support::reportLines(report);
    const DungeonReport none = checkDungeon(hubWithDoors(0, 2));
    EXPECT_TRUE(mentions(none.warnings, "room 0, link 1: this locked door can never be opened"))
        << support::reportLines(none);
}

TEST(CheckLimits, AnExplodingSearchEndsWithAWarningNamingItsCap) {
    const DungeonReport report = checkDungeon(hubWithDoors(28, 28));
    EXPECT_TRUE(mentions(report.warnings,
                         "could not decide whether the goal is reachable: the search stopped at "
                         "its cap of 100000 states or 5000000 moves"))
        << support::reportLines(report);
    EXPECT_FALSE(mentions(report.errors, "the goal cannot be reached"))
        << support::reportLines(report);
}

TEST(CheckLimits, TwentyThousandLinksInOneRoom) {
    const std::string text = crowdedLinks(20000);
    ASSERT_LT(text.size(), std::size_t(1) << 20);
    const DungeonReport report = checkDungeon(text);
    EXPECT_TRUE(report.errors.empty()) << support::reportLines(report);
    EXPECT_EQ(report.links, 20000);
    // Only the first link on the cell and edge is ever taken; each later one is told so.
    EXPECT_EQ(report.warnings.size(), 19999u) << support::reportLines(report).substr(0, 400);
}

TEST(CheckLimits, ControlBytesOfAMessageAreShownEscaped) {
    const std::string text =
        R"({"rooms": [{"w": 3, "h": 1, "message": "\u001b[2J\u0007", "objects": [{"x": 2, "y": 0,
            "type": 10}]}]})";
    const DungeonReport report = checkDungeon(text);
    EXPECT_TRUE(mentions(report.errors, "room 0: message character 1 ('\\x1b') is not in the font"))
        << support::reportLines(report);

    // The checker's own output holds no control byte but the line ends.
    const std::string path = ::testing::TempDir() + "valdrune-escape.json";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    std::fclose(file);
    std::FILE* checker = popen((VALDRUNE_BUILD_DIR "/valdrune-check '" + path + "'").c_str(), "r");
    ASSERT_NE(checker, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, checker))
        output.append(buffer, got);
    EXPECT_NE(pclose(checker), 0);
    std::remove(path.c_str());
    EXPECT_NE(output.find("('\\x1b')"), std::string::npos) << output;
    for (const char c : output)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "raw byte " << int(c);
}

// A room too wide or too high for any int arithmetic on its size, with a link on its edge.
TEST(CheckLimits, SizesAtTheIntLimitsAreCheckedAndDrawn) {
    for (const char* text : {
             R"({"rooms": [{"w": -2147483648, "h": 1, "links": [{"x": 0, "y": 0, "dir": 2,
                 "type": 1, "target": {"room": 0, "x": 1, "y": 0}}]}]})",
             R"({"rooms": [{"w": 1, "h": -2147483648, "links": [{"x": 0, "y": 0, "dir": 1,
                 "type": 1, "target": {"room": 0, "x": 1, "y": 0}}]}]})",
             R"({"rooms": [{"w": 2147483647, "h": 2147483647, "links": [{"x": 6, "y": 6,
                 "dir": 2, "type": 3, "target": {"room": 0, "x": 1, "y": 0}}]}]})",
         }) {
        const DungeonReport report = checkDungeon(text);
        ASSERT_EQ(report.rooms.size(), 1u) << text << support::reportLines(report);
        Room shown = report.rooms[0];
        shown.heroX = shown.heroY = 0;
        sf::VertexArray roomLayer(sf::Quads);
        sf::VertexArray figureLayer(sf::Quads);
        shown.build(roomLayer, figureLayer);
        EXPECT_FALSE(summaryLine(report).empty());
    }
}

} // namespace

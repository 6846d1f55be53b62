// The checker on files at the edges: values at the int limits, pick-ups whose sums would leave the
// int range, searches that could grow without end, and messages holding control bytes. Every case
// must come back with a report (the sanitizer build fails any overflow on the way).

#include "dungeon/DungeonCheck.h"

#include <SFML/Graphics/VertexArray.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string lines(const DungeonReport& report) {
    std::string all;
    for (const std::string& line : report.errors)
        all += "\n  error: " + line;
    for (const std::string& line : report.warnings)
        all += "\n  warning: " + line;
    return all;
}

bool mentions(const std::vector<std::string>& found, const std::string& message) {
    for (const std::string& line : found)
        if (line.find(message) != std::string::npos)
            return true;
    return false;
}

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
    EXPECT_TRUE(report.errors.empty()) << lines(report);
    if (std::string(c.warning).empty())
        EXPECT_TRUE(report.warnings.empty()) << lines(report);
    else
        EXPECT_TRUE(mentions(report.warnings, c.warning))
            << "expected \"" << c.warning << "\", got:" << lines(report);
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
                                      "object": {"type": 6, "mod": 2147483647}})"),
     "room 0, enemy 0, object: mod 2147483647 lies outside"},
    {"WeaponAtTheLimit", roomWith(R"({"x": 2, "y": 0, "type": 6, "mod": 9999})"), ""},
    {"UnusedModOfABonus", roomWith(R"({"x": 2, "y": 0, "type": 9, "mod": 2147483647})"), ""},
};

INSTANTIATE_TEST_SUITE_P(Check, CheckLimitWarnings, ::testing::ValuesIn(warningCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
        ASSERT_EQ(report.rooms.size(), 1u) << text << lines(report);
        Room shown = report.rooms[0];
        shown.heroX = shown.heroY = 0;
        sf::VertexArray roomLayer(sf::Quads);
        sf::VertexArray figureLayer(sf::Quads);
        shown.build(roomLayer, figureLayer);
        EXPECT_FALSE(summaryLine(report).empty());
    }
}

} // namespace

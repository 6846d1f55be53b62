// The checker on files at the edges: values at the int limits, pick-ups whose sums would leave the
// int range, searches that could grow without end, and messages holding control bytes. Every case
// must come back with a report (the sanitizer build fails any overflow on the way).

#include "CheckWarnings.h"

#include "checks/DungeonCheck.h"
#include "dungeon/GridRules.h"
#include "dungeon/Room.h"
#include "support/DungeonJson.h"
#include "support/ReportLines.h"
#include "support/SearchDungeons.h"

#include <SFML/Graphics/VertexArray.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace support; // the dungeon builders

// One room holding the goal and the given objects and enemies.
std::string roomWith(const std::vector<JsonObject>& objects,
                     const std::vector<JsonObject>& enemies = {}) {
    std::vector<JsonObject> all = {object(6, 0, ObjectType::Goal)};
    all.insert(all.end(), objects.begin(), objects.end());
    return dungeon({room(7, 1).with("objects", all).with("enemies", enemies)});
}

const WarningCase warningCases[] = {
    {"ArmourOfIntMax", roomWith({object(2, 0, 3).with("mod", INT_MAX)}),
     "room 0, object 1: mod 2147483647 lies outside -9999..9999"},
    {"WeaponOfIntMin", roomWith({object(2, 0, 8).with("mod", INT_MIN)}),
     "room 0, object 1: mod -2147483648 lies outside -9999..9999"},
    {"HealingPotionOfIntMax", roomWith({object(2, 0, 1).with("mod", INT_MAX)}),
     "room 0, object 1: mod 2147483647 lies outside"},
    {"HarmfulPotionBelowTheLimit", roomWith({object(2, 0, 2).with("mod", -10000)}),
     "room 0, object 1: mod -10000 lies outside"},
    {"DropOfIntMax", roomWith({}, {enemy(3, 0, 0, TowardXMinus).with("object", drop(7, INT_MAX))}),
     "room 0, enemy 0, object: mod 2147483647 lies outside"},
    {"WeaponAtTheLimit", roomWith({object(2, 0, 7).with("mod", 9999)}), ""},
    {"UnusedModOfABonus", roomWith({object(2, 0, 9).with("mod", INT_MAX)}), ""},
};

INSTANTIATE_TEST_SUITE_P(Limits, CheckWarnings, ::testing::ValuesIn(warningCases), warningCaseName);

// Many links on one cell and edge of one room, the back way beside their arrival.
std::string crowdedLinks(int count) {
    const JsonObject crowded = JsonObject()
                                   .with("x", 6)
                                   .with("dir", TowardXPlus)
                                   .with("target", JsonObject().with("x", 5));
    return dungeon({room(7, 7)
                        .with("objects", {object(5, 5, ObjectType::Goal)})
                        .with("links", std::vector<JsonObject>(count, crowded))});
}

TEST(CheckLimits, TwentyKeysInOneRoomAreDecided) {
    const DungeonReport report = checkDungeon(support::hubWithDoors(20, 1));
    EXPECT_TRUE(report.errors.empty()) << support::reportLines(report);
    EXPECT_FALSE(mentions(report.warnings, "could not decide")) << support::reportLines(report);
    EXPECT_FALSE(mentions(report.warnings, "can never be opened")) << support::reportLines(report);
}

TEST(CheckLimits, KeysUsedUpByTheirDoorsAreStillCounted) {
    // Three keys for four doors: one door stays shut whichever three are opened, yet each of them
    // can be opened, so none is reported.
    const DungeonReport report = checkDungeon(support::hubWithDoors(3, 4));
    EXPECT_TRUE(report.errors.empty()) << support::reportLines(report);
    EXPECT_FALSE(mentions(report.warnings, "can never be opened")) << support::reportLines(report);
    const DungeonReport none = checkDungeon(support::hubWithDoors(0, 2));
    EXPECT_TRUE(mentions(none.warnings, "room 0, link 1: this locked door can never be opened"))
        << support::reportLines(none);
}

TEST(CheckLimits, AnExplodingSearchEndsWithAWarningNamingItsCap) {
    const DungeonReport report = checkDungeon(support::hubWithDoors(28, 28));
    EXPECT_TRUE(mentions(report.warnings,
                         "could not decide whether the goal is reachable: the search stopped at "
                         "its cap of 100000 states or 5000000 moves"))
        << support::reportLines(report);
    EXPECT_FALSE(mentions(report.errors, "the goal cannot be reached"))
        << support::reportLines(report);
}

// Six keys and 28 doors: the sets of doors six keys open pass the search's cap, but the goal in
// the start room was stood on with a free slot at the very first state.
TEST(CheckLimits, AGoalStoodOnBeforeTheCapIsReached) {
    const DungeonReport report = checkDungeon(support::hubWithDoors(6, 28));
    EXPECT_TRUE(report.errors.empty()) << support::reportLines(report);
    EXPECT_FALSE(mentions(report.warnings, "could not decide")) << support::reportLines(report);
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
    const std::string text = dungeon({room(3, 1)
                                          .with("message", "\x1b[2J\x07")
                                          .with("objects", {object(2, 0, ObjectType::Goal)})});
    const DungeonReport report = checkDungeon(text);
    EXPECT_TRUE(mentions(report.errors,
                         "room 0: message characters 1 ('\\x1b'), 2 ('[') and 5 ('\\x07') are not "
                         "in the font"))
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
    for (const std::string& text : {
             dungeon({room(INT_MIN, 1).with("links", {link(0, 0, TowardXPlus, Passage, 0, 1, 0)})}),
             dungeon({room(1, INT_MIN).with("links", {link(0, 0, TowardYPlus, Passage, 0, 1, 0)})}),
             dungeon(
                 {room(INT_MAX, INT_MAX).with("links", {link(6, 6, TowardXPlus, Door, 0, 1, 0)})}),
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

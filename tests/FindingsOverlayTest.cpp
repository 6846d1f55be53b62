// What the window shows under --watch of the checker's findings and of a refused save.
#include "app/FindingsOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string clean =
    "{\"rooms\": [{\"w\": 3, \"h\": 1, \"objects\": [{\"x\": 2, \"y\": 0, \"type\": 10}]}]}";

TEST(FindingsOverlay, ShowsTheCountAndTheFirstErrorUntilACleanSave) {
    FindingsOverlay overlay;
    const std::string faulty =
        "{\"rooms\": [{\"w\": 3, \"h\": 1, \"message\": \"a room that says far too much for one "
        "line indeed\", \"objects\": [{\"x\": 2, \"y\": 0, \"type\": 10}, {\"x\": 2, \"y\": 0, "
        "\"type\": 0}]}]}";
    overlay.check("mine.json", faulty);
    ASSERT_EQ(overlay.lines().size(), 3u) << ::testing::PrintToString(overlay.lines());
    EXPECT_EQ(overlay.lines()[0], "1 error, 1 warning (see stderr)");
    // The error first, though the warning comes earlier in the file; broken at a space.
    EXPECT_EQ(overlay.lines()[1], "room 0: message is 49 characters long, the");
    EXPECT_EQ(overlay.lines()[2], "screen fits 42");
    overlay.check("mine.json", clean);
    EXPECT_TRUE(overlay.empty());
}

TEST(FindingsOverlay, ARefusedSaveShowsItsPlaceAndReason) {
    FindingsOverlay overlay;
    overlay.refused("mine.json", "mine.json:1:3: not a JSON document: Missing '}'");
    ASSERT_EQ(overlay.lines().size(), 2u);
    EXPECT_EQ(overlay.lines()[0], "save refused: the last good one goes on");
    EXPECT_EQ(overlay.lines()[1], "1:3: not a JSON document: Missing '}'");
}

} // namespace

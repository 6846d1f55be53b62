// Every message of the shipped dungeon is read whole under the play field: laid out as the play
// state lays it out, centred on its line, it keeps clear of both screen edges by eight pixels.
#include "dungeon/DungeonFile.h"
#include "support/TempFolder.h"
#include "ui/BMPFont.h"
#include "ui/ScreenLayout.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int margin = 8;

TEST(ShippedMessages, KeepEightPixelsFromEitherEdge) {
    std::vector<Room> rooms;
    ASSERT_TRUE(parseDungeon(support::readFile(VALDRUNE_SOURCE_DIR "/assets/dungeon.json"), rooms));
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const int width = int(rooms[r].message.size()) * fontCellWidth;
        // The font's own centring: the left edge moves by half the text's width, rounded down.
        const int left = messageCentre - width / 2;
        EXPECT_GE(left, margin) << "room " << r << ": \"" << rooms[r].message << "\"";
        EXPECT_LE(left + width, screenWidth - margin)
            << "room " << r << ": \"" << rooms[r].message << "\"";
    }
}

} // namespace

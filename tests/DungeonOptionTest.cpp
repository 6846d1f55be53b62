// --dungeon FILE: a designer's dungeon from disk, through the same loader as the pack's.

#include "GameProcess.h"
#include "PlayFixture.h"
#include "support/PackBytes.h"

#include "app/DungeonSource.h"
#include "app/Recording.h"
#include "dungeon/DungeonFile.h"
#include "support/DungeonJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gametest::GameProcess;
using gametest::runGame;
using namespace support; // the dungeon builders

// A 7 x 7 room of floor showing the message.
JsonObject roomSaying(const std::string& message) {
    return room(7, 7).with("message", message).with("data", tiles(7, 7));
}

// One string serves as the file on disk and as the input of hashDungeon for the recording, so the
// two cannot drift apart.
const std::string oneRoom = dungeon({roomSaying("A room of my own")});

// Every kind of file the loader refuses.
struct RefusedCase {
    const char* name;
    std::string text;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class DungeonOptionRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DungeonOptionRefused, FailsToInitialiseWithTheLoadersFirstReason) {
    const RefusedCase& c = GetParam();
    std::vector<Room> rooms;
    std::vector<std::string> reasons;
    ASSERT_FALSE(parseDungeon(c.text, rooms, &reasons) && !rooms.empty());

    packtest::TempFolder folder;
    folder.write("mine.json", c.text);
    const auto run = runGame(VALDRUNE_BUILD_DIR, "--dungeon '" + folder / "mine.json" + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Failed to initialize the game\n");
    ASSERT_FALSE(reasons.empty());
    EXPECT_EQ(run.err, folder / "mine.json" + ":" + reasons.front() + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DungeonOptionRefused,
    ::testing::Values(
        RefusedCase{"NotJson", R"({"rooms": [{"w": 2)"}, RefusedCase{"NoRooms", dungeon({})},
        RefusedCase{"RoomsNotAnArray", JsonObject().withRaw("rooms", R"({"w": 2})").text()},
        RefusedCase{"CellOffTheGrid", dungeon({room(2, 2).with("objects", {at(7, 0)})})},
        RefusedCase{"LinkToAMissingRoom",
                    dungeon({room(2, 2).with("links", {at(1, 0).with("target", target(1))})})},
        RefusedCase{"DataTooShort", dungeon({room(3, 2).with("data", {1, 1, 1, 1, 1})})},
        RefusedCase{"EnemyFacingOutOfRange",
                    dungeon({room(3, 3).with("enemies", {enemy(1, 1, 0, 4)})})},
        RefusedCase{"NumberAsString", dungeon({room(3, 3).withRaw("w", R"("3")")})},
        RefusedCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(DungeonOption, AFileThatDoesNotExistFailsToInitialise) {
    const auto run = runGame(VALDRUNE_BUILD_DIR, "--dungeon /nonexistent/dungeon.json");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Failed to initialize the game\n");
    EXPECT_EQ(run.err, "/nonexistent/dungeon.json: cannot be read (No such file or directory)\n");
}

// Writes the dungeon text to the folder as mine.json and verifies on it a short recording of the
// menu made on it: what the game printed, and its status.
GameProcess verifyMenuRecordingOn(const packtest::TempFolder& folder, const std::string& text) {
    folder.write("mine.json", text);
    folder.write("menu.vdr", "valdrune-replay 1\nseed 1\ndungeon " + hashDungeon(text) +
                                 "\nmode window\n1 -\n1 d\n1 -\n1 d\n1 -\n1 d\n1 -\n1 f\nend 8\n");
    return runGame(VALDRUNE_BUILD_DIR, "--dungeon '" + folder / "mine.json" + "' --replay '" +
                                           folder / "menu.vdr" + "' --verify");
}

// The real game accepts the file and runs on it: a recording made on it verifies.
TEST(DungeonOption, TheGameRunsOnAGoodFile) {
    packtest::TempFolder folder;
    const auto run = verifyMenuRecordingOn(folder, oneRoom);
    EXPECT_EQ(run.status, 0) << run.err;
}

// The designer hears what the checker finds in the file the game starts on, in the checker's own
// FILE:LINE:COLUMN form; a clean file adds nothing.
TEST(DungeonOption, PrintsTheCheckersFindingsOnTheFileAtLoad) {
    packtest::TempFolder folder;
    const std::string faulty = "{\"rooms\": [{\"w\": 3, \"h\": 1, \"mesage\": \"hi\",\n"
                               "  \"objects\": [{\"x\": 2, \"y\": 0, \"type\": 10}]}]}\n";
    const auto run = verifyMenuRecordingOn(folder, faulty);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.err.find(folder / "mine.json" +
                     ":1:29: error: room 0: `mesage`: no such key; did you mean `message`?\n"),
        std::string::npos)
        << run.err;
}

class DungeonOptionGame : public PlayFixture {
  protected:
    void TearDown() override {
        // The chosen source is static and outlives the fixture. Without this reset, a test that
        // stops at a failed assertion would leave its file selected for the next test in the same
        // process.
        DungeonSource::usePack();
        PlayFixture::TearDown();
    }
};

TEST_F(DungeonOptionGame, AGameStartsInTheFilesFirstRoom) {
    // The pack's own dungeon says something else.
    writeDungeon({roomSaying("The pack's room")});
    packtest::TempFolder folder;
    folder.write("mine.json", oneRoom);
    std::string reason;
    // The source must be chosen before newScene, which loads the dungeon. On failure the reason is
    // shown with the assertion.
    ASSERT_TRUE(DungeonSource::useFile(folder / "mine.json", reason)) << reason;
    scene = newScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(textOf(play().messageText), "A room of my own");

    // Switching back takes effect with the next new scene. The pack's message then proves that the
    // file did not replace the pack's dungeon for good.
    DungeonSource::usePack();
    scene = newScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(textOf(play().messageText), "The pack's room");
}

} // namespace

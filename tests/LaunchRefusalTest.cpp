// What the real game refuses about the files and rooms its options name, before any window: each
// case names the exact reason and status, and ends at once (a FIFO that was opened would block).

#include "GameProcess.h"

#include "app/Recording.h"
#include "dungeon/DungeonFile.h"
#include "support/DungeonJson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace support; // the dungeon builders

JsonObject floorRoom(const std::vector<std::pair<int, int>>& holes = {}) {
    return room(7, 7).with("data", tiles(7, 7, holes));
}

// Room 0 leads into room 1 twice: the first link decides where the hero arrives.
const std::string twoRooms = dungeon(
    {floorRoom({{2, 2}}).with("links", {link(6, 3, 2, 3, 1, 0, 3), link(3, 6, 1, 2, 1, 3, 0)}),
     floorRoom().with("enemies", {enemy(4, 4, 0, 0)})});
const std::string unlinkedRooms = dungeon({floorRoom(), floorRoom()});

// The check a recording made on the dungeon holds.
std::string hashOf(const std::string& text) {
    std::vector<Room> rooms;
    EXPECT_TRUE(parseDungeon(text, rooms));
    return hashRooms(rooms);
}

struct RefusalCase {
    const char* name;
    std::string args; // "@" stands for the case's folder
    int status;
    std::string out;
    std::string err; // "@" stands for the case's folder
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

std::string withFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
        text.replace(at, 1, folder), at += folder.size();
    return text;
}

const std::string failed = "Failed to initialize the game\n";

std::vector<RefusalCase> refusalCases() {
    return {
        {"DungeonFolder", "--dungeon @/folder", 1, failed,
         "@/folder: is a folder, not a dungeon file\n"},
        {"DungeonFifo", "--dungeon @/fifo", 1, failed, "@/fifo: is not a regular file\n"},
        {"ReplayFolder", "--replay @/folder --verify", 2, "",
         "valdrune: @/folder: is a folder, not a recording\n"},
        {"ReplayFifo", "--replay @/fifo --verify", 2, "",
         "valdrune: @/fifo: is not a regular file\n"},
        {"RecordFifo", "--record @/fifo", 2, "",
         "valdrune: @/fifo exists and is not a regular file\n"},
        {"RecordOverTheDungeon", "--dungeon @/two.json --record @/two.json", 2, "",
         "valdrune: @/two.json: is one of the game's inputs (@/two.json): record into another "
         "file\n"},
        {"RecordOverThePack", "--record data.pak", 2, "",
         "valdrune: data.pak: is one of the game's inputs (data.pak): record into another file\n"},
        {"RecordOverThePackThroughALink", "--record @/pack-link", 2, "",
         "valdrune: @/pack-link: is one of the game's inputs (data.pak): record into another "
         "file\n"},
        {"RoomMissing", "--dungeon @/two.json --room 2", 2, "",
         "valdrune: @/two.json:1:10: there is no room 2: the dungeon has 2 rooms (0 to 1)\n"},
        {"CellOfWall", "--dungeon @/two.json --room 0 --at 2,2", 2, "",
         "valdrune: @/two.json:1:11: cell (2, 2) of room 0 is not floor\n"},
        {"CellOfAnEnemy", "--dungeon @/two.json --room 1 --at 4,4 --watch", 2, "",
         "valdrune: @/two.json:1:268: cell (4, 4) of room 1 holds an enemy\n"},
        {"RoomNoPassageLeadsInto", "--dungeon @/unlinked.json --room 1", 2, "",
         "valdrune: @/unlinked.json:1:132: no passage leads into room 1: name the cell to arrive "
         "on "
         "with --at X,Y\n"},
        {"RecordingOfControlBytes", "--replay @/escapes.vdr --verify", 2, "",
         "valdrune: @/escapes.vdr line 5: not a line of a recording: \"\\x1b[2J\\x00\\x07\"\n"},
        // A file name is shown as a terminal can show it, too.
        {"DungeonNamedWithControlBytes", "--dungeon \"@/$(printf '\\033[2J')\"", 1, failed,
         "@/\\x1b[2J: cannot be read (No such file or directory)\n"},
        {"RecordingOfAnotherDungeon", "--dungeon @/unlinked.json --replay @/two.vdr --verify", 2,
         "",
         "valdrune: @/two.vdr line 3: recorded on the dungeon " + hashOf(twoRooms) +
             ", not on @/unlinked.json (" + hashOf(unlinkedRooms) +
             "): pass the dungeon it was recorded on with --dungeon FILE\n"},
    };
}

class LaunchRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LaunchRefusal, NamesWhatIsWrongAndEndsAtOnce) {
    const RefusalCase& c = GetParam();
    TempFolder folder;
    const std::string at = folder.path.string();
    std::filesystem::create_directory(folder.path / "folder");
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(VALDRUNE_BUILD_DIR "/data.pak", folder.path / "pack-link");
    folder.write("two.json", twoRooms);
    folder.write("unlinked.json", unlinkedRooms);
    folder.write("escapes.vdr", "valdrune-replay 1\nseed 1\ndungeon 0123456789abcdef\n"
                                "mode window\n" +
                                    std::string("\x1b[2J\0\x07\nend 0\n", 13));
    folder.write("two.vdr", "valdrune-replay 1\nseed 1\ndungeon " + hashOf(twoRooms) +
                                "\nmode window\n1 -\nend 1\n");
    const auto run = gametest::runGame(VALDRUNE_BUILD_DIR, withFolder(c.args, at), 20);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, withFolder(c.err, at));
    // Nothing was written beside the inputs: no recording, no temporary.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Options, LaunchRefusal, ::testing::ValuesIn(refusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// A start that fails after --record was accepted leaves no empty recording behind.
TEST(LaunchRecord, AFailedStartLeavesNoFile) {
    TempFolder folder;
    folder.write("data/dungeon.json", twoRooms);
    // A folder of data whose pictures are missing: the start fails after the options.
    const auto run = gametest::runGame(folder.path.string(), "--record run.vdr", 20);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, failed);
    EXPECT_FALSE(std::filesystem::exists(folder.path / "run.vdr"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace

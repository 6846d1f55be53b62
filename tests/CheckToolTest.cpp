// valdrune-check as a designer runs it: its options, the files it refuses, and --render.
#include "support/ChildProcess.h"
#include "support/PngBytes.h"
#include "support/TempFolder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string checker = VALDRUNE_BUILD_DIR "/valdrune-check";
const std::string shipped = VALDRUNE_SOURCE_DIR "/assets/dungeon.json";

struct CommandCase {
    const char* name;
    std::vector<std::string> arguments; // "@" stands for the test's folder
    // In the cases below 0 goes with help, 1 with a file that cannot be read and 2 with wrong
    // usage. Wrong usage is told on standard error, an unreadable file on standard output.
    int status;
    bool onStandardError;
    const char* says;
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CheckCommand, EndsWithItsStatusAndSaysWhy) {
    support::TempFolder folder;
    // An ordinary open of a fifo for reading blocks until something opens it for writing, and
    // nothing does here: a checker that did so before looking at the file's type would hang.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::vector<std::string> arguments = GetParam().arguments;
    // "@" alone leaves an empty rest, which gives the folder itself; "@missing.json" names a file
    // that is not created.
    for (std::string& argument : arguments)
        if (argument[0] == '@')
            argument = folder / argument.substr(1);
    const support::ChildRun run = support::runChild(checker, arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    const std::string& said = GetParam().onStandardError ? run.err : run.out;
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << run.out << run.err;
}

const CommandCase commandCases[] = {
    {"Help", {"--help"}, 0, false, "usage: valdrune-check"},
    {"UnknownOption", {"--bogus", shipped}, 2, true, "usage: valdrune-check"},
    {"OptionWithoutItsValue", {shipped, "--render"}, 2, true, "usage: valdrune-check"},
    {"RoomsNotANumber", {"--rooms", "x", shipped}, 2, true, "usage: valdrune-check"},
    {"NoSuchFile",
     {"@missing.json"},
     1,
     false,
     "missing.json: error: cannot be read: no such file"},
    {"AFolder", {"@"}, 1, false, ": error: cannot be read: it is a folder, not a file"},
    {"AFifoDoesNotBlock",
     {"@fifo"},
     1,
     false,
     "fifo: error: cannot be read: it is not a regular file"},
};

INSTANTIATE_TEST_SUITE_P(Check, CheckCommand, ::testing::ValuesIn(commandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckRender, DrawsTheRoomsAskedForAndTheMap) {
    support::TempFolder folder;
    const support::ChildRun run =
        support::runChild(checker, {"--render", folder / "pictures", "--rooms", "2", shipped});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The shipped dungeon's 22 rooms are written into this test three times: here, in the map's
    // least width (22 * 60 / 4 = 330) and in r21, the last room counting from 0. They change
    // together when rooms are added.
    EXPECT_NE(run.out.find("for the first 2 of 22 rooms (--rooms all draws every one)"),
              std::string::npos)
        << run.out;
    sf::Image picture;
    EXPECT_TRUE(picture.loadFromFile(folder / "pictures/room-01.png"));
    EXPECT_TRUE(picture.loadFromFile(folder / "pictures/overview.png"));
    // The image still holds overview.png, the last one loaded.
    EXPECT_EQ(picture.getSize().y, 192u); // one row of rooms
    EXPECT_FALSE(std::filesystem::exists(folder / "pictures/room-02.png"));
    // The map as a picture as well, for a designer without Graphviz: every room a box.
    ASSERT_TRUE(picture.loadFromFile(folder / "pictures/map.png"));
    EXPECT_GT(picture.getSize().x, 22u * 60u / 4u) << "the shipped dungeon's rooms in columns";
    // The map holds every room, drawn or not, and shows locked doors apart.
    const std::string map = support::readFile(folder / "pictures/map.dot");
    // rfind from position 0 can match at the front only, so this asks whether the map begins with
    // these words.
    EXPECT_EQ(map.rfind("digraph dungeon {", 0), 0u) << map;
    EXPECT_NE(map.find("r21 [label=\"room 21"), std::string::npos) << map;
    EXPECT_NE(map.find("locked door"), std::string::npos) << map;
}

// A designer's CI job has no display: the pictures are drawn all the same.
TEST(CheckRender, DrawsWithoutADisplay) {
    support::TempFolder folder;
    // env takes DISPLAY out of the environment and then runs the checker with the remaining
    // arguments, leaving the other variables as they are.
    const support::ChildRun run =
        support::runChild("/usr/bin/env", {"-u", "DISPLAY", checker, "--render",
                                           folder / "pictures", "--rooms", "1", shipped});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    sf::Image picture;
    EXPECT_TRUE(picture.loadFromFile(folder / "pictures/room-00.png"));
}

TEST(CheckRender, AFullDiskEndsWithStatusOneAndNoCutPicture) {
    support::TempFolder folder;
    const support::ChildRun run =
        support::runChild(checker, {"--render", folder / "pictures", shipped}, "", 40 * 1024);
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("pictures written"), std::string::npos) << run.out;
    // Whatever is left must be a PNG that loads; a temporary file or a map.dot fails by its
    // extension before any loading. An empty folder passes, while a missing one makes the iterator
    // throw.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "pictures")) {
        sf::Image picture;
        EXPECT_TRUE(entry.path().extension() == ".png" && picture.loadFromFile(entry.path()))
            << entry.path() << " is cut or left behind";
    }
}

TEST(CheckRender, ASpriteSheetClaimingGigapixelsIsRefusedUndecoded) {
    support::TempFolder folder;
    // Colour type 6 is RGBA, so 30000 x 30000 pixels at four bytes each come to 3.6 billion bytes
    // once decoded.
    picturetest::PngLayout huge;
    huge.width = 30000;
    huge.height = 30000;
    huge.bitDepth = 8;
    huge.colourType = 6;
    huge.pixelBytes = 1 << 16;
    folder.write("data/sprites.png", picturetest::png(huge));
    const support::ChildRun run = support::runChild(
        checker, {"--render", folder / "pictures", "--data", folder / "data", shipped});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("sprites.png is no picture the game would load"), std::string::npos)
        << run.err;
    // The limit of 300 * 1024 kilobytes is under a tenth of the decoded size, so the picture has
    // to be refused before its pixels are unpacked into memory.
    EXPECT_LT(run.peakKilobytes, 300 * 1024);
}

} // namespace

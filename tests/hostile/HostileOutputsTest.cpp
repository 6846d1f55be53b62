// The programs given outputs that are inputs, programs or other users' files, and inputs that are
// FIFOs, devices or far too large: each must refuse, say why, and leave every file it did not
// make as it was, within a bounded time.

#include "support/ChildProcess.h"
#include "support/PngBytes.h"
#include "support/TempFolder.h"

#include "app/DisplayCheck.h"
#include "app/SoundOutput.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using support::ChildRun;
using support::TempFolder;

const std::string build = VALDRUNE_BUILD_DIR;
const std::string assetsOut = build + "/assets-out";

// Runs the program, ended after 30 seconds if it has not ended by then (status 124).
ChildRun runBounded(const std::string& program, std::vector<std::string> arguments,
                    const std::string& folder = "", long fileSizeLimit = 0) {
    arguments.insert(arguments.begin(), {"-k", "5", "30", program});
    return support::runChild("/usr/bin/timeout", arguments, folder, fileSizeLimit);
}

// Runs a shell command line, the program and its arguments as $0 and $@.
ChildRun runShell(const std::string& line, const std::string& program,
                  std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"-c", line, program});
    return support::runChild("/bin/sh", arguments);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::size_t entriesIn(const fs::path& folder) {
    std::size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it)
        ++count;
    return count;
}

// The preview works in a folder of its own: whatever the preview folder held, even under the name
// it once used, and the assets it reads stay as they were.
TEST(HostileOutputs, ThePreviewRemovesOnlyWhatItMade) {
    TempFolder temp;
    temp.write("shots/preview-data/notes/todo.txt", "mine");
    const ChildRun kept = runBounded(build + "/valdrune-preview", {assetsOut, temp / "shots"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(support::readFile(temp.path / "shots/preview-data/notes/todo.txt"), "mine");
    for (const auto& entry : fs::directory_iterator(temp.path / "shots"))
        EXPECT_NE(entry.path().filename().string().rfind("preview-data-", 0), 0u) << entry.path();

    // The assets given as the very folder the preview used to work in.
    fs::create_directories(temp.path / "p2");
    fs::copy(assetsOut, temp.path / "p2/preview-data");
    const std::size_t assets = entriesIn(temp.path / "p2/preview-data");
    const ChildRun own =
        runBounded(build + "/valdrune-preview", {temp / "p2/preview-data", temp / "p2"});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(entriesIn(temp.path / "p2/preview-data"), assets);
}

// A recording never takes the place of the program that makes it nor of its sound module: run on
// a copy of the game, so that a fault replaces nothing of the build's.
TEST(HostileOutputs, ARecordingNeverReplacesTheGameItself) {
    TempFolder temp;
    for (const std::string name : {"valdrune", soundModuleFileName, "data.pak"})
        fs::copy_file(build + "/" + name, temp.path / name);
    for (const std::string name : {"valdrune", soundModuleFileName}) {
        const std::string before = support::readFile(temp.path / name);
        const ChildRun run = runBounded(temp / "valdrune", {"--record", temp / name}, temp / "");
        EXPECT_EQ(run.status, 2) << name << ": " << run.err;
        EXPECT_TRUE(contains(run.err, "is part of the game itself")) << run.err;
        EXPECT_EQ(support::readFile(temp.path / name), before) << name;
    }
}

struct RenderInputCase {
    const char* name;
    // Lays out the case in folder; returns the arguments of valdrune-check.
    std::vector<std::string> (*layOut)(const TempFolder& temp);
    const char* input; // relative to the folder: the file that must stay as it was
};

void PrintTo(const RenderInputCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderOverInput : public ::testing::TestWithParam<RenderInputCase> {};

const std::string shippedDungeon = std::string(VALDRUNE_SOURCE_DIR) + "/assets/dungeon.json";

TEST_P(RenderOverInput, IsRefusedAndTheInputKept) {
    TempFolder temp;
    const std::vector<std::string> arguments = GetParam().layOut(temp);
    const std::string before = support::readFile(temp.path / GetParam().input);
    ASSERT_FALSE(before.empty());
    const ChildRun run = runBounded(build + "/valdrune-check", arguments);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "is one of the inputs")) << run.err;
    EXPECT_EQ(support::readFile(temp.path / GetParam().input), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderOverInput,
    ::testing::Values(
        RenderInputCase{"DungeonNamedMapDot",
                        [](const TempFolder& temp) {
                            fs::create_directories(temp.path / "out");
                            fs::copy_file(shippedDungeon, temp.path / "out/map.dot");
                            return std::vector<std::string>{"--render", temp / "out", "--data",
                                                            build + "/data", temp / "out/map.dot"};
                        },
                        "out/map.dot"},
        RenderInputCase{"DungeonNamedLikeARoomPicture",
                        [](const TempFolder& temp) {
                            fs::create_directories(temp.path / "out");
                            fs::copy_file(shippedDungeon, temp.path / "out/room-00.png");
                            return std::vector<std::string>{"--render", temp / "out", "--data",
                                                            build + "/data",
                                                            temp / "out/room-00.png"};
                        },
                        "out/room-00.png"},
        RenderInputCase{"MapDotLinkedToThePack",
                        [](const TempFolder& temp) {
                            fs::create_directories(temp.path / "out");
                            fs::copy_file(build + "/data.pak", temp.path / "data.pak");
                            fs::create_symlink(temp.path / "data.pak", temp.path / "out/map.dot");
                            return std::vector<std::string>{"--render", temp / "out", "--data",
                                                            temp / "data", shippedDungeon};
                        },
                        "data.pak"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two rooms drawn into a folder holding an earlier render of six: the pictures of rooms that are
// no longer drawn go, and so does the second overview sheet; the designer's own files stay.
TEST(HostileOutputs, ARenderRemovesThePicturesAnEarlierOneLeft) {
    TempFolder temp;
    for (const char* name : {"room-02.png", "room-05.png", "overview-2.png", "room-1.png",
                             "room-02.png.txt", "notes.txt"})
        temp.write(std::string("out/") + name, "old");
    temp.write("two.json", R"({"rooms": [
        {"w": 3, "h": 1, "objects": [{"x": 2, "y": 0, "type": 10, "mod": 0}],
         "links": [{"x": 0, "y": 0, "dir": 3, "type": 3, "target": {"room": 1, "x": 0, "y": 0}}]},
        {"w": 1, "h": 1,
         "links": [{"x": 0, "y": 0, "dir": 3, "type": 3, "target": {"room": 0, "x": 0, "y": 0}}]}]})");
    const ChildRun run =
        runBounded(build + "/valdrune-check",
                   {"--render", temp / "out", "--data", build + "/data", temp / "two.json"});
    EXPECT_TRUE(contains(run.out, "removed 3 pictures")) << run.out << run.err;
    for (const char* gone : {"room-02.png", "room-05.png", "overview-2.png"})
        EXPECT_FALSE(fs::exists(temp.path / "out" / gone)) << gone;
    for (const char* kept : {"room-00.png", "room-01.png", "overview.png", "map.dot", "room-1.png",
                             "room-02.png.txt", "notes.txt"})
        EXPECT_TRUE(fs::exists(temp.path / "out" / kept)) << kept;
}

// DISPLAY naming a screen the server does not have: the window system would abort the process.
TEST(HostileOutputs, AMissingScreenIsRefusedByEveryProgramThatNeedsOne) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !xDisplayAvailable())
        GTEST_SKIP() << "needs a display to name a missing screen of";
    std::string name = display;
    name = name.substr(0, name.rfind('.') > name.rfind(':') ? name.rfind('.') : name.size());
    const std::string missing = name + ".7";
    struct Program {
        std::string line;
        int status;
    };
    TempFolder temp;
    for (const Program& program :
         {Program{build + "/valdrune", 1},
          // The bot's balance run draws nothing and needs no screen; a recorded one needs it.
          Program{build + "/valdrune-bot --seeds 1 --record " + (temp / "recordings"), 2},
          Program{build + "/valdrune-preview " + assetsOut + " " + (temp / "shots"), 1}}) {
        const ChildRun run =
            runShell("cd \"$0\" && DISPLAY=$1 exec timeout 30 $2", build, {missing, program.line});
        EXPECT_EQ(run.status, program.status) << program.line << ": " << run.err;
        EXPECT_TRUE(contains(run.err, noDisplayReason)) << program.line << ": " << run.err;
    }
    // The checker's report is out before it draws, whatever the drawing does.
    const ChildRun check = runShell("DISPLAY=$1 timeout 30 \"$0\" --render \"$2\" \"$3\" > \"$4\"",
                                    build + "/valdrune-check",
                                    {missing, temp / "render", shippedDungeon, temp / "report"});
    EXPECT_TRUE(contains(support::readFile(temp.path / "report"), "dungeon.json"))
        << check.status << check.err;
}

// Standard output that cannot be written (a full disk): the run fails and says so.
TEST(HostileOutputs, LostStandardOutputFailsTheRun) {
    const std::vector<std::vector<std::string>> commands = {
        {build + "/valdrune-pack", "list", build + "/data.pak"},
        {build + "/valdrune-pack", "--help"},
        {build + "/valdrune-check", shippedDungeon},
        {build + "/valdrune", "--help"},
        {build + "/valdrune-bot", "--help"},
        {build + "/valdrune-art", "--help"},
    };
    for (const std::vector<std::string>& command : commands) {
        const ChildRun run = runShell("exec \"$0\" \"$@\" > /dev/full", command[0],
                                      {command.begin() + 1, command.end()});
        EXPECT_EQ(run.status, 1) << command[0] << " " << command[1] << ": " << run.err;
        EXPECT_TRUE(contains(run.err, "cannot write the output")) << command[0] << ": " << run.err;
    }
}

// A name holding terminal control bytes is shown escaped in every message.
TEST(HostileOutputs, ControlBytesInNamesAreShownEscaped) {
    TempFolder temp;
    const std::string hostile = temp / "\x1b[2J";
    const std::vector<std::vector<std::string>> commands = {
        {build + "/valdrune-pack", "list", hostile},
        {build + "/valdrune-pack", "create", temp / "out.pak", hostile},
        {build + "/valdrune-art", hostile, temp / "out"},
        {build + "/valdrune-check", "--render", temp / "out", "--data", hostile, shippedDungeon},
    };
    for (const std::vector<std::string>& command : commands) {
        const ChildRun run = runBounded(command[0], {command.begin() + 1, command.end()});
        EXPECT_NE(run.status, 0) << command[0];
        EXPECT_FALSE(contains(run.err + run.out, "\x1b")) << command[0] << ": " << run.err;
        EXPECT_TRUE(contains(run.err, "\\x1b[2J")) << command[0] << ": " << run.err;
    }
}

struct ArtInputCase {
    const char* name;
    const char* file; // in the copy of the sources
    // Puts the hostile file in place of file.
    void (*plant)(const fs::path& file);
};

void PrintTo(const ArtInputCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileArtInput : public ::testing::TestWithParam<ArtInputCase> {};

// The art tool on a copy of the shipped sources with one file replaced by a device, a FIFO or a
// picture declaring gigabytes: refused at once, within bounded memory.
TEST_P(HostileArtInput, IsRefusedQuicklyInBoundedMemory) {
    TempFolder temp;
    const ArtInputCase& c = GetParam();
    const bool preview = contains(c.file, ".wav") || contains(c.file, ".png");
    const fs::path sources = temp.path / "sources";
    fs::copy(preview ? assetsOut : std::string(VALDRUNE_SOURCE_DIR) + "/assets", sources,
             fs::copy_options::recursive);
    fs::remove(sources / c.file);
    c.plant(sources / c.file);
    const std::vector<std::string> arguments =
        preview ? std::vector<std::string>{"preview", sources.string(), temp / "sheets"}
                : std::vector<std::string>{sources.string(), temp / "out"};
    const ChildRun run = runBounded(build + "/valdrune-art", arguments);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_LT(run.peakKilobytes, 400 * 1024);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileArtInput,
    ::testing::Values(
        ArtInputCase{"PaletteLinkedToDevZero", "palette.txt",
                     [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        ArtInputCase{"FifoAmongTheSprites", "sprites/zz-fifo.txt",
                     [](const fs::path& file) { mkfifo(file.c_str(), 0600); }},
        ArtInputCase{"SoundLinkedToDevZero", "error.wav",
                     [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        ArtInputCase{"SoundAsAFifo", "error.wav",
                     [](const fs::path& file) { mkfifo(file.c_str(), 0600); }},
        ArtInputCase{"FontDeclaringGigabytes", "font.png",
                     [](const fs::path& file) {
                         picturetest::PngLayout layout;
                         layout.width = layout.height = 16000;
                         layout.bitDepth = 8;
                         layout.colourType = 6;
                         layout.pixelBytes = 4000;
                         std::FILE* out = std::fopen(file.c_str(), "wb");
                         const std::string bytes = picturetest::png(layout);
                         std::fwrite(bytes.data(), 1, bytes.size(), out);
                         std::fclose(out);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a file-size limit the generator fails with a reason, and leaves no cut file behind.
TEST(HostileOutputs, TheArtToolUnderAFileSizeLimitLeavesNoCutFile) {
    TempFolder temp;
    const ChildRun run =
        runBounded(build + "/valdrune-art",
                   {std::string(VALDRUNE_SOURCE_DIR) + "/assets", temp / "out"}, "", 8 * 1024);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "cannot be written")) << run.err;
    std::error_code none;
    for (const auto& entry : fs::directory_iterator(temp.path / "out", none)) {
        EXPECT_LT(entry.file_size(), 8u * 1024) << entry.path();
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

} // namespace

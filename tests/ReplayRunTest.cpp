// Replays through the real game binary: refused recordings, verified ones, and what --verify
// tells apart.

#include "GameProcess.h"
#include "support/PackBytes.h"

#include "app/Recording.h"
#include "dungeon/DungeonFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gametest::runGame;

// Binary mode keeps the bytes exactly as they are on disk, which matters because the dungeon's
// hash is computed from them. A file that can't be opened gives an empty string, so the failure
// shows only in the caller's checks.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string builtDungeon = VALDRUNE_BUILD_DIR "/assets-out/dungeon.json";
const std::string committedWin = VALDRUNE_SOURCE_DIR "/tests/replays/won-seed-1.vdr";

// A recording of the given run lines and outcomes on the dungeon with these bytes.
std::string recordingOf(const std::string& dungeon, const std::vector<std::string>& runs,
                        const std::vector<std::string>& outcomes = {}) {
    std::string text =
        "valdrune-replay 1\nseed 5\ndungeon " + hashDungeon(dungeon) + "\nmode window\n";
    long steps = 0;
    for (const std::string& run : runs) {
        text += run + "\n";
        // stol reads the leading number and stops at the space, so "1 -" adds 1. The eight runs of
        // menuToExit therefore close with "end 8".
        steps += std::stol(run);
    }
    for (const std::string& outcome : outcomes)
        text += outcome + "\n";
    return text + "end " + std::to_string(steps) + "\n";
}

// From the title menu straight to "Exit": each press after a step with nothing held.
const std::vector<std::string> menuToExit = {"1 -", "1 d", "1 -", "1 d",
                                             "1 -", "1 d", "1 -", "1 f"};
// The window mode switched to full screen from the menu, then "Exit".
const std::vector<std::string> switchThenExit = {"1 -", "1 d", "1 -", "1 f", "1 -",
                                                 "1 d", "1 -", "1 d", "1 -", "1 f"};

TEST(ReplayRun, ARecordingOfTheMenuToExitVerifies) {
    packtest::TempFolder folder;
    folder.write("menu.vdr", recordingOf(slurp(builtDungeon), menuToExit));
    // The / of TempFolder binds tighter than +, so the path is complete before the quotes are
    // joined round it.
    const auto run = runGame(VALDRUNE_BUILD_DIR, "--replay '" + folder / "menu.vdr" + "' --verify");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(ReplayRun, AWindowModeSwitchIsPartOfWhatIsVerified) {
    packtest::TempFolder folder;
    const std::string dungeon = slurp(builtDungeon);
    folder.write("switch.vdr",
                 recordingOf(dungeon, switchThenExit, {"switch to fullscreen before step 5"}));
    folder.write("noswitch.vdr", recordingOf(dungeon, switchThenExit));
    const auto switched =
        runGame(VALDRUNE_BUILD_DIR, "--replay '" + folder / "switch.vdr" + "' --verify");
    EXPECT_EQ(switched.status, 0) << switched.err;
    const auto unnoted =
        runGame(VALDRUNE_BUILD_DIR, "--replay '" + folder / "noswitch.vdr" + "' --verify");
    // The presses are the same but no outcome line is written. The recording is well formed and
    // gets replayed, so the result is a difference with status 1, not a refusal with status 2.
    EXPECT_EQ(unnoted.status, 1);
    EXPECT_NE(unnoted.err.find("recorded \"nothing\", replayed \"switch to fullscreen before step "
                               "5\""),
              std::string::npos)
        << unnoted.err;
}

// A check draws nothing and plays nothing: it needs no display, opens no sound device (a driver
// that does not exist would be named on standard error) and switches the window mode without a
// window, so that a recording of any size is checked in the time of its steps.
TEST(ReplayRun, AHugeRecordingOfModeSwitchesVerifiesInSecondsWithoutADisplay) {
    packtest::TempFolder folder;
    constexpr int switches = 200000;
    std::vector<std::string> runs = {"1 -", "1 d", "1 -"};
    std::vector<std::string> outcomes;
    for (int i = 0; i < switches; ++i) {
        runs.push_back("1 f");
        runs.push_back("1 -");
        outcomes.push_back(std::string("switch to ") + (i % 2 == 0 ? "fullscreen" : "window") +
                           " before step " + std::to_string(5 + 2 * i));
    }
    folder.write("switches.vdr", recordingOf(slurp(builtDungeon), runs, outcomes));

    const char* display = std::getenv("DISPLAY");
    const std::string shown = display ? display : "";
    unsetenv("DISPLAY");
    const char* driver = std::getenv("ALSOFT_DRIVERS");
    const std::string driverWas = driver ? driver : "";
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    const auto start = std::chrono::steady_clock::now();
    const auto run =
        runGame(VALDRUNE_BUILD_DIR, "--replay '" + folder / "switches.vdr" + "' --verify", 30);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (display)
        setenv("DISPLAY", shown.c_str(), 1);
    if (driver)
        setenv("ALSOFT_DRIVERS", driverWas.c_str(), 1);
    else
        unsetenv("ALSOFT_DRIVERS");

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    // Re-creating a window for each switch took about five milliseconds: over sixteen minutes.
    EXPECT_LT(seconds, 20.0);
}

TEST(ReplayRun, ARecordingPlaysInTheWindowToItsEnd) {
    packtest::TempFolder folder;
    folder.write("menu.vdr", recordingOf(slurp(builtDungeon), menuToExit));
    const auto run = runGame(VALDRUNE_BUILD_DIR, "--replay '" + folder / "menu.vdr" + "'");
    EXPECT_EQ(run.status, 0) << run.err;
}

// Older recorders went on recording the steps due in the frame of the "Exit"; a replay ends at
// the quit. Up to a second of steps after it, the longest frame (the bot's), are taken as such.
TEST(ReplayRun, StepsRecordedAfterExitWithinOneFrameStillVerify) {
    struct Case {
        const char* trailing;
        int status;
    };
    const Case cases[] = {{"1 -", 0}, {"3 d", 0}, {"80 -", 0}, {"81 -", 1}};
    const std::string dungeon = slurp(builtDungeon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trailing);
        packtest::TempFolder folder;
        std::vector<std::string> runs = menuToExit;
        runs.push_back(c.trailing);
        folder.write("menu.vdr", recordingOf(dungeon, runs));
        const auto run =
            runGame(VALDRUNE_BUILD_DIR, "--replay '" + folder / "menu.vdr" + "' --verify");
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status != 0) {
            EXPECT_NE(run.err.find("the replay ended before the recording did"), std::string::npos)
                << run.err;
        }
    }
}

TEST(ReplayRun, AChangedSummaryFailsTheVerification) {
    packtest::TempFolder folder;
    std::string text = slurp(committedWin);
    const std::size_t hp = text.find(", hp ");
    ASSERT_NE(hp, std::string::npos);
    // The five characters of ", hp " give way to six, which puts a 1 in front of the number: hp 7
    // would become hp 17. The runs stay untouched, so the replay still wins and prints its
    // summary, and only the comparison fails.
    text.replace(hp, 5, ", hp 1");
    folder.write("changed.vdr", text);
    const auto run =
        runGame(VALDRUNE_BUILD_DIR, "--replay '" + folder / "changed.vdr" + "' --verify");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("game won after"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("the replay differs from the recording"), std::string::npos) << run.err;
}

TEST(ReplayRun, ARecordingOfAnotherDungeonIsRefusedNamingTheWayOut) {
    packtest::TempFolder folder;
    // A room's message changed is another dungeon, whichever check the recording holds.
    std::string edited = slurp(builtDungeon);
    const std::string message = "Find the Valdrune.";
    ASSERT_NE(edited.find(message), std::string::npos);
    edited.replace(edited.find(message), message.size(), "Find the Valdrune!");
    folder.write("edited.json", edited);
    const auto run = runGame(VALDRUNE_BUILD_DIR, "--dungeon '" + folder / "edited.json" +
                                                     "' --replay '" + committedWin + "' --verify");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("valdrune: " + committedWin + " line 3: recorded on the dungeon ", 0),
              0u)
        << run.err;
    EXPECT_NE(run.err.find(", not on " + folder / "edited.json" + " ("), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("): pass the dungeon it was recorded on with --dungeon FILE\n"),
              std::string::npos)
        << run.err;
}

// A recording holds the check of the rooms the game loaded: a comment and new spacing in the
// file leave it playable.
TEST(ReplayRun, ARecordingSurvivesCommentsAndSpacing) {
    packtest::TempFolder folder;
    std::vector<Room> rooms;
    ASSERT_TRUE(parseDungeon(slurp(builtDungeon), rooms));
    std::string text = recordingOf("", menuToExit);
    const std::string line = "dungeon " + hashDungeon("");
    text.replace(text.find(line), line.size(), "dungeon " + hashRooms(rooms));
    folder.write("menu.vdr", text);
    folder.write("edited.json", "// my edit\n\n" + slurp(builtDungeon) + "\n\n");
    const auto run =
        runGame(VALDRUNE_BUILD_DIR, "--dungeon '" + folder / "edited.json" + "' --replay '" +
                                        folder / "menu.vdr" + "' --verify");
    EXPECT_EQ(run.status, 0) << run.err;
}

// The damage function takes the text of the committed recording and returns the spoilt one. An
// empty reason stands for a message that depends on the text's length and is worked out in the
// test.
struct DamagedCase {
    const char* name;
    std::string (*damage)(std::string text);
    std::string reason; // after "valdrune: FILE "
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// The committed recording cut before its last line.
std::string truncated(std::string text) {
    // Everything from the last "end " onwards goes, while the newline before it stays; the line
    // count in the test relies on that. Without any "end " in the text, erase would throw
    // out_of_range.
    text.erase(text.rfind("end "));
    return text;
}
std::string junkLine(std::string text) {
    // 12 is the length of "mode window" with its newline, so the junk becomes a whole line
    // directly after the mode line.
    const std::size_t fifth = text.find("mode window\n") + 12;
    return text.insert(fifth, "junk\n");
}
std::string hugeRun(std::string text) {
    const std::size_t fifth = text.find("mode window\n") + 12;
    // The count is too large for a signed 32-bit int, and the expected message still quotes the
    // line as it was written.
    return text.insert(fifth, "4000000000 r\n");
}

class ReplayDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(ReplayDamaged, IsRefusedWithTheLineAndStatusTwo) {
    const DamagedCase& c = GetParam();
    packtest::TempFolder folder;
    const std::string text = c.damage(slurp(committedWin));
    folder.write("damaged.vdr", text);
    const auto run =
        runGame(VALDRUNE_BUILD_DIR, "--replay '" + folder / "damaged.vdr" + "' --verify");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    std::string reason = c.reason;
    if (reason.empty()) // truncation: the line after the last one
        reason = "line " + std::to_string(std::count(text.begin(), text.end(), '\n') + 1) +
                 ": the recording ends before its \"end\" line";
    EXPECT_EQ(run.err, "valdrune: " + folder / "damaged.vdr" + " " + reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayDamaged,
    ::testing::Values(DamagedCase{"Truncated", truncated, ""},
                      DamagedCase{"LineOfJunk", junkLine,
                                  "line 5: not a line of a recording: \"junk\""},
                      DamagedCase{"HugeRunLength", hugeRun,
                                  "line 5: a run's step count must be 1 to " +
                                      std::to_string(maxRecordedSteps) + ": \"4000000000 r\""}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

} // namespace

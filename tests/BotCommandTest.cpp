// valdrune-bot as a user runs it: its options, any dungeon file, a crowd, and recordings that
// leave alone what the bot did not make.
#include "support/ChildProcess.h"
#include "support/CrowdDungeon.h"
#include "support/DungeonJson.h"
#include "support/TempFolder.h"

#include "checks/CrowdCheck.h"
#include "checks/DungeonCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using support::ChildRun;
using support::TempFolder;

const std::string bot = VALDRUNE_BUILD_DIR "/valdrune-bot";
const std::string data = VALDRUNE_BUILD_DIR "/data";

// Runs the bot under a time limit, so that a hang fails the test instead of the suite. A recorded
// run plays in a window: on a display of its own, where no other test's window takes its focus
// (which would switch its controls off).
ChildRun runBot(std::vector<std::string> arguments, int seconds = 60, bool ownDisplay = false) {
    // Puts the limit in front of the bot's own arguments: {"--help"} becomes --kill-after=5 60
    // <bot> --help. timeout asks the bot to stop when the seconds are up and kills it 5 seconds
    // later if it is still there. A run that was cut off reports 124, which no test here expects.
    arguments.insert(arguments.begin(), {"--kill-after=5", std::to_string(seconds), bot});
    if (!ownDisplay)
        return support::runChild("/usr/bin/timeout", arguments);
    // The script takes a whole command as its arguments, so timeout itself must now come first in
    // the list.
    arguments.insert(arguments.begin(), "/usr/bin/timeout");
    return support::runChild(VALDRUNE_SOURCE_DIR "/scripts/own-display.sh", arguments);
}

// Drops the trailing newlines, then returns what follows the last one left: "usage\nreason\n"
// gives "reason". When a search finds nothing, npos + 1 wraps to 0, so a single line is returned
// whole, and empty text or text of newlines alone gives an empty string.
std::string lastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Refusal {
    std::vector<std::string> arguments;
    // Held without the "valdrune-bot: " in front, which the test adds.
    std::string reason; // the last line on standard error
};

class BotRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(BotRefuses, WithTheUsageAndAReasonAndStatusTwo) {
    const ChildRun run = runBot(GetParam().arguments);
    // Zero means that the child ended by itself and was not killed by a signal.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 2);
    // A refusal leaves standard output empty, so a script that reads results from there never
    // takes the usage text for one.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("usage: valdrune-bot", 0), 0u) << run.err;
    EXPECT_EQ(lastLine(run.err), "valdrune-bot: " + GetParam().reason);
}

// The rejected value follows in quotes, hence the space at the end. Zero, a negative number, a
// word and a number too large all get this same sentence.
const std::string seedsRange = "--seeds takes a whole number from 1 to 100000, not ";

// The cases include a bad option after a good one, an option whose value is left out and one whose
// value is empty. 99999999999 does not fit in 32 bits and must be refused, not wrapped round.
// 4294967295 is the largest 32-bit seed, so starting there with two seeds would need 4294967296.
INSTANTIATE_TEST_SUITE_P(
    Options, BotRefuses,
    ::testing::Values(Refusal{{"--bogus"}, "unknown option --bogus"},
                      Refusal{{"--seeds", "2", "--bogus"}, "unknown option --bogus"},
                      Refusal{{"--seeds", "0"}, seedsRange + "\"0\""},
                      Refusal{{"--seeds", "-5"}, seedsRange + "\"-5\""},
                      Refusal{{"--seeds", "x"}, seedsRange + "\"x\""},
                      Refusal{{"--seeds", "99999999999"}, seedsRange + "\"99999999999\""},
                      Refusal{{"--seeds", "3", "--seeds"}, "--seeds needs a value"},
                      Refusal{{"--record", "out", "--games", "0"},
                              "--games takes a whole number from 1 to 1000, not \"0\""},
                      Refusal{{"--max-steps", "10x"},
                              "--max-steps takes a whole number from 1 to 100000000, not \"10x\""},
                      Refusal{{"--trace", "2"},
                              "--trace takes a whole number from 0 to 1, not \"2\""},
                      Refusal{{"--first", "4294967295", "--seeds", "2"},
                              "--first 4294967295 with --seeds 2 passes the last seed, 4294967295"},
                      Refusal{{"--dungeon", ""}, "--dungeon needs a value"}));

TEST(BotCommand, HelpPrintsTheUsageAndSucceeds) {
    const ChildRun run = runBot({"--help"});
    EXPECT_EQ(run.status, 0);
    // Help that was asked for goes to standard output, while the same usage text after a mistake
    // goes to standard error.
    EXPECT_EQ(run.out.rfind("usage: valdrune-bot", 0), 0u) << run.out;
    EXPECT_TRUE(contains(run.out, "--dungeon FILE"));
    EXPECT_EQ(run.err, "");
}

TEST(BotCommand, RefusesADungeonTheGameRefusesWithTheLoadersReason) {
    TempFolder folder;
    folder.write("broken.json", "{\"rooms\": [");
    const ChildRun run = runBot({"--dungeon", folder / "broken.json", "--data", data});
    EXPECT_EQ(run.status, 2);
    // Located as the checker locates it, so an editor jumps to the fault.
    EXPECT_EQ(run.err.rfind("valdrune-bot: " + folder / "broken.json" + ":1:12: ", 0), 0u)
        << run.err;
}

// Data that is not where it is looked for is named with the place.
TEST(BotCommand, SaysWhereItLookedForDataThatIsNotThere) {
    TempFolder folder;
    const ChildRun run = runBot({"--data", folder / "data", "--seeds", "1"});
    EXPECT_EQ(run.status, 2);
    // The one name given to --data stands for two places, a file with ".pak" added and a folder,
    // and the message must list both. In these expressions / binds tighter than +, so each path is
    // joined before the text around it.
    EXPECT_EQ(run.err, "valdrune-bot: cannot load the game's data: neither " + folder / "data.pak" +
                           " nor the folder " + folder / "data" +
                           "/ is there; run the bot from the build folder, or name the data "
                           "with --data\n");
}

// Two rooms: a weak enemy guarding the passage, and the goal beyond it.
std::string twoRooms() {
    using namespace support;
    const JsonObject first =
        room(7, 7).with("links", {link(6, 3, 2, 1, 1, 0, 3)}).with("enemies", {enemy(4, 3, 0, 3)});
    const JsonObject second =
        room(7, 7).with("links", {link(0, 3, 3, 1, 0, 6, 3)}).with("objects", {object(5, 3, 10)});
    // The order in this list numbers the rooms: the first is room 0 and the second room 1, as
    // links and the bot's report name them.
    return dungeon({first, second});
}

TEST(BotCommand, PlaysAnyDungeonFileAndSaysWhereItsGamesEnded) {
    TempFolder folder;
    folder.write("mine.json", twoRooms());
    const ChildRun run =
        runBot({"--dungeon", folder / "mine.json", "--seeds", "3", "--data", data});
    // The exit status tells the outcomes apart: 0 here, where every game is won, 1 where games
    // stay unfinished, and 2 where the bot refuses to run.
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The newline in front ties the match to the start of a line, and searching for both lines at
    // once also checks that they follow each other.
    EXPECT_TRUE(contains(run.out, "\nwon 3 of 3 (100%)\nwon in room 1 at level 1: 3 games\n"))
        << run.out;
}

// The balance run draws nothing, so a designer's CI job runs it without a display, and its games
// are those played with one.
TEST(BotCommand, PlaysWithoutADisplayAsWithOne) {
    TempFolder folder;
    folder.write("mine.json", twoRooms());
    const std::vector<std::string> arguments = {
        "--dungeon", folder / "mine.json", "--seeds", "3", "--data", data};
    const ChildRun shown = runBot(arguments);
    // env takes DISPLAY out of this child's environment alone, then starts the bot with the very
    // arguments of the first run.
    std::vector<std::string> headless = {"-u", "DISPLAY", bot};
    headless.insert(headless.end(), arguments.begin(), arguments.end());
    const ChildRun blind = support::runChild("/usr/bin/env", headless);
    ASSERT_EQ(blind.status, 0) << blind.out << blind.err;
    // The whole output is compared, so nothing in it may vary between runs, such as a time taken.
    EXPECT_EQ(blind.out, shown.out);
}

// Per room: the games that entered it, those that died there, and the hero's mean level and hit
// points on entering and on leaving, so the difficulty curve shows room by room.
TEST(BotCommand, PrintsEachRoomsGamesDeathsAndTheHeroOnEnteringAndLeaving) {
    using namespace support;
    TempFolder folder;
    folder.write("mine.json", twoRooms());
    const ChildRun run =
        runBot({"--dungeon", folder / "mine.json", "--seeds", "3", "--data", data});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The match ends after the hit points on entering: the hero starts at level 1 with 10. The
    // columns for leaving depend on how the fights went and are left open.
    EXPECT_TRUE(contains(run.out, "\nroom  games  died  level in  hp in  level out  hp out\n"
                                  "   0      3     0       1.0   10.0"))
        << run.out;
    EXPECT_TRUE(contains(run.out, "\n   1      3     0       1.0")) << run.out;

    // A room full of the strongest enemies right at the arrival kills every game there.
    const JsonObject first = room(7, 7).with("links", {link(6, 3, 2, 1, 1, 1, 3)});
    // One enemy for each y from 0 to 6 at x = 2 closes the full height of the 7 by 7 room, so the
    // hero cannot slip past to the goal at x = 5. Taking the last kind through enemyKindCount
    // keeps this in step when kinds are added.
    std::vector<JsonObject> crowd;
    for (int y = 0; y < 7; ++y)
        crowd.push_back(enemy(2, y, enemyKindCount - 1, 3));
    const JsonObject second = room(7, 7)
                                  .with("links", {link(0, 3, 3, 1, 0, 6, 3)})
                                  .with("objects", {object(5, 3, 10)})
                                  .with("enemies", crowd);
    folder.write("deadly.json", dungeon({first, second}));
    const ChildRun deadly =
        runBot({"--dungeon", folder / "deadly.json", "--seeds", "2", "--data", data});
    // Two games entered room 1 and both died there; the columns after that are not checked.
    EXPECT_TRUE(contains(deadly.out, "\n   1      2     2  ")) << deadly.out;
}

TEST(BotCommand, TalliesGamesThatDidNotEndByCauseRoomAndLevel) {
    TempFolder folder;
    folder.write("mine.json", twoRooms());
    // Three steps are too few to get through the first room, so both games stop in room 0 at level
    // 1.
    const ChildRun run = runBot(
        {"--dungeon", folder / "mine.json", "--seeds", "2", "--max-steps", "3", "--data", data});
    EXPECT_EQ(run.status, 1);
    // Besides the totals, each unfinished game is reported by its own seed.
    EXPECT_TRUE(contains(run.out, "seed 1: unfinished after 3 steps")) << run.out;
    EXPECT_TRUE(contains(run.out, "\nwon 0 of 2 (0%)\nunfinished in room 0 at level 1: 2 games\n"))
        << run.out;
}

// Tens of thousands of enemies held up behind one that strikes the hero all decide again at every
// step; a few hundred steps must still take a moment, not minutes.
TEST(BotCommand, PlaysACrowdOfThirtyThousandAtSpeed) {
    TempFolder folder;
    folder.write("crowd.json", support::heldUpCrowd(30000));
    // The time limit is the speed check: 400 steps must be done in 30 seconds, half the usual
    // allowance. The hero is not meant to finish, so success here is status 1, and a run that is
    // too slow shows up as 124.
    const ChildRun run = runBot(
        {"--dungeon", folder / "crowd.json", "--seeds", "1", "--max-steps", "400", "--data", data},
        30);
    ASSERT_EQ(run.status, 1) << "killed by the time limit when 124: " << run.err;
    EXPECT_TRUE(contains(run.out, "\nunfinished in room 0 at level 1: 1 game\n")) << run.out;
}

TEST(CrowdCheck, WarnsAboutARoomWithMoreLivingEnemiesThanPlayMovesAtSpeed) {
    // Keeps only the warnings about crowds, so other remarks about this dungeon do not disturb the
    // comparison.
    const auto crowdWarnings = [](int enemies) {
        std::vector<std::string> found;
        for (const std::string& warning : checkDungeon(support::heldUpCrowd(enemies)).warnings)
            if (contains(warning, "living enemies"))
                found.push_back(warning);
        return found;
    };
    const int limit = static_cast<int>(enemiesMovedAtSpeed);
    // Checks both sides of the border: exactly the limit gives no warning, one more gives one. The
    // expected text spells out 20001 and 20000, so it must be edited whenever enemiesMovedAtSpeed
    // changes.
    EXPECT_TRUE(crowdWarnings(limit).empty());
    EXPECT_EQ(crowdWarnings(limit + 1),
              std::vector<std::string>{"room 0: 20001 living enemies: more than 20000 in one "
                                       "room slow every step of play below full speed"});
}

// What a folder holds, by name, with each regular file's bytes.
std::vector<std::pair<std::string, std::string>> contentsOf(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> found;
    // is_regular_file follows links, so links are ruled out separately; otherwise the bytes of a
    // file outside the folder would be listed. A pipe is never opened either, as reading it could
    // block the test.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        found.emplace_back(entry.path().filename().string(),
                           entry.is_regular_file() && !entry.is_symlink()
                               ? support::readFile(entry.path())
                               : std::string("(not a file)"));
    // Directory order is unspecified, so without sorting two listings of an unchanged folder might
    // differ.
    std::sort(found.begin(), found.end());
    return found;
}

class BotRecording : public ::testing::Test {
  protected:
    // Gives the output folder two entries that look like temporary recordings: a plain file and a
    // link leading out of the folder. A bot that cleared such names away or wrote through the link
    // would change something these tests compare.
    void SetUp() override {
        folder.write("out/recording-1.tmp", "the user's own notes\n");
        folder.write("elsewhere.txt", "outside the folder\n");
        fs::create_symlink(folder / "elsewhere.txt", folder / "out/recording-2.tmp");
    }

    // The extra arguments follow the fixed ones, and the run gets its own display because
    // recording plays in a window.
    ChildRun record(std::vector<std::string> more) {
        std::vector<std::string> arguments = {"--record", folder / "out", "--seeds", "1"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runBot(arguments, 60, true);
    }

    // Google Test builds a new fixture object for each test, so every test starts with a fresh
    // folder.
    TempFolder folder;
};

TEST_F(BotRecording, AFailedRunLeavesTheFolderAsItWas) {
    const auto before = contentsOf(folder / "out");
    const ChildRun run = record({"--data", folder / "nowhere"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lastLine(run.err), "valdrune-bot: seed 1: the run could not be recorded");
    EXPECT_EQ(contentsOf(folder / "out"), before);
    // Checked separately because contentsOf lists the link only as "(not a file)" and would miss a
    // change to its target.
    EXPECT_EQ(support::readFile(folder / "elsewhere.txt"), "outside the folder\n");
}

TEST_F(BotRecording, ARunAddsItsRecordingAndTouchesNothingElse) {
    const auto before = contentsOf(folder / "out");
    // The seed is part of the recording's name, so starting at 1 is what makes won-seed-1.vdr the
    // file to look for.
    const ChildRun run = record({"--data", data, "--first", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto after = contentsOf(folder / "out");
    const auto added = std::find_if(after.begin(), after.end(), [](const auto& entry) {
        return entry.first == "won-seed-1.vdr";
    });
    // Has to stop the test when nothing was added, since the lines below dereference and erase
    // this iterator.
    ASSERT_NE(added, after.end()) << run.out;
    EXPECT_EQ(added->second.rfind("valdrune-replay 1\n", 0), 0u) << added->second.substr(0, 40);
    // Erasing keeps the other entries in order, so with the recording gone the list must equal the
    // earlier one exactly.
    after.erase(added);
    EXPECT_EQ(after, before);
    EXPECT_EQ(support::readFile(folder / "elsewhere.txt"), "outside the folder\n");
}

TEST_F(BotRecording, RefusesToReplaceWhatIsNotAFile) {
    // The pipe takes the very name the recording would get. It must still be a pipe afterwards,
    // neither replaced nor written into.
    ASSERT_EQ(mkfifo((folder / "out/won-seed-1.vdr").c_str(), 0600), 0);
    const ChildRun run = record({"--data", data, "--first", "1"});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(contains(lastLine(run.err), "won-seed-1.vdr")) << run.err;
    EXPECT_TRUE(fs::is_fifo(folder / "out/won-seed-1.vdr"));
}

TEST_F(BotRecording, RefusesToWriteOverTheDungeonItPlays) {
    const std::string dungeon = support::readFile(VALDRUNE_SOURCE_DIR "/assets/dungeon.json");
    // A copy of the real dungeon under the recording's name makes one path both the input and the
    // output of the run.
    folder.write("out/won-seed-1.vdr", dungeon);
    const ChildRun run = record({"--data", data, "--dungeon", folder / "out/won-seed-1.vdr"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(lastLine(run.err), "valdrune-bot: " + folder / "out/won-seed-1.vdr" +
                                     ": is one of the inputs; the recording would replace it");
    // The refusal must come before anything is written, so the dungeon has to keep every byte.
    EXPECT_EQ(support::readFile(folder / "out/won-seed-1.vdr"), dungeon);
}

} // namespace

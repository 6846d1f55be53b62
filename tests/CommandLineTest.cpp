/*
 * Tests the command line at two levels. The first table calls the parser directly and compares
 * either every listed option field or the exact reason for a refusal. The second runs the built
 * game and compares its exit status, standard output and standard error, for runs that end before
 * play starts. The expected messages are written out in full, so a change of wording in the parser
 * has to be made here as well.
 */
#include "GameProcess.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A case is either accepted or refused, and reason decides which; a refused case leaves expected
// at its defaults, and it is not compared.
struct ParseCase {
    const char* name;
    std::vector<const char*> args; // after the program name
    CommandLine expected;          // when reason is empty
    std::string reason;            // empty: accepted
};

// GoogleTest finds this by the argument's type and prints the name in its messages instead of the
// struct's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

// Starts from the defaults, so a case sets just the fields its options change and the comparison
// also catches a field that changed by mistake. The lambdas must capture nothing, or they would
// not convert to a plain function pointer.
CommandLine with(void (*set)(CommandLine&)) {
    CommandLine options;
    set(options);
    return options;
}

// Accepted and refused lines side by side. The options come in varying order, such as --verify
// before the --replay it needs, so a rule that one option needs or excludes another can be judged
// only once all the arguments are read. Number cases come in pairs around a limit: 4294967295 is
// taken, 4294967296 is refused.
std::vector<ParseCase> parseCases() {
    return {
        {"Nothing", {}, CommandLine(), ""},
        {"Help", {"--help"}, with([](CommandLine& o) { o.help = true; }), ""},
        {"Version", {"--version"}, with([](CommandLine& o) { o.version = true; }), ""},
        {"Fullscreen", {"--fullscreen"}, with([](CommandLine& o) { o.fullscreen = true; }), ""},
        {"Seed",
         {"--seed", "42"},
         with([](CommandLine& o) {
             // A separate flag, since 0 is a valid seed and could not stand for "none given".
             o.seedGiven = true;
             o.seed = 42;
         }),
         ""},
        {"LargestSeed",
         {"--seed", "4294967295"},
         with([](CommandLine& o) {
             o.seedGiven = true;
             // The largest value of 32 unsigned bits, 2^32 - 1; a parser going through a signed
             // 32-bit type would fail here.
             o.seed = 4294967295u;
         }),
         ""},
        {"Dungeon",
         {"--dungeon", "my.json"},
         with([](CommandLine& o) { o.dungeonFile = "my.json"; }),
         ""},
        {"Record",
         {"--record", "run.vdr"},
         with([](CommandLine& o) { o.recordFile = "run.vdr"; }),
         ""},
        {"Replay",
         {"--replay", "run.vdr"},
         with([](CommandLine& o) { o.replayFile = "run.vdr"; }),
         ""},
        {"ReplayVerified",
         {"--verify", "--replay", "run.vdr"},
         with([](CommandLine& o) {
             o.replayFile = "run.vdr";
             // Accepted although --verify came first.
             o.verify = true;
         }),
         ""},
        {"DesignerWithSeed",
         {"--dungeon", "my.json", "--seed", "7", "--record", "a.vdr"},
         with([](CommandLine& o) {
             // A dungeon file, a seed and a recording go together; it is a replay that shuts out
             // --seed and --record.
             o.dungeonFile = "my.json";
             o.seedGiven = true;
             o.seed = 7;
             o.recordFile = "a.vdr";
         }),
         ""},
        {"RoomOfADungeon",
         {"--dungeon", "my.json", "--room", "4"},
         with([](CommandLine& o) {
             o.dungeonFile = "my.json";
             // Rooms count from 0, so the number alone cannot tell whether --room was given.
             o.roomGiven = true;
             o.room = 4;
         }),
         ""},
        {"RoomAndCellWatched",
         {"--watch", "--at", "0,6", "--room", "0", "--dungeon", "my.json"},
         with([](CommandLine& o) {
             // Here each option stands before the one it depends on: --watch and --room before
             // --dungeon, --at before --room.
             o.dungeonFile = "my.json";
             o.roomGiven = true;
             o.cellGiven = true;
             // "0,6" splits at the comma into x 0 and y 6, the two ends of the allowed range.
             // cellGiven is needed because 0 is a real column.
             o.cellX = 0;
             o.cellY = 6;
             o.watch = true;
         }),
         ""},
        {"HeroBrought",
         {"--dungeon", "my.json", "--room", "4", "--hero", "--watch"},
         with([](CommandLine& o) {
             o.dungeonFile = "my.json";
             o.roomGiven = true;
             o.room = 4;
             // The value of --hero may be left out: the next word, --watch, is read as an option
             // of its own, and the hero's level and items keep their defaults.
             o.heroGiven = true;
             o.watch = true;
         }),
         ""},
        {"HeroNamed",
         {"--dungeon", "my.json", "--room", "4", "--hero", "3,7:5,1:-2"},
         with([](CommandLine& o) {
             o.dungeonFile = "my.json";
             o.roomGiven = true;
             o.room = 4;
             o.heroGiven = true;
             // In "3,7:5,1:-2" the first part is the level, 3, and each later part is a TYPE:MOD
             // pair, giving {7, 5} and {1, -2}. A modifier may be negative, while a type outside 0
             // to 10 is refused.
             o.heroLevel = 3;
             o.heroItems = {{7, 5}, {1, -2}};
         }),
         ""},
        {"HeroWithoutRoom", {"--dungeon", "my.json", "--hero"}, {}, "--hero needs --room N"},
        {"HeroRecorded",
         {"--dungeon", "my.json", "--room", "1", "--hero", "--record", "a.vdr"},
         {},
         "--hero cannot be used with --record"},
        {"HeroOfAnUnknownObject",
         {"--dungeon", "my.json", "--room", "1", "--hero", "2,11:0"},
         {},
         "--hero wants a level from 1 to 99 and objects as TYPE:MOD (type 0 to 10), such as "
         "3,0:0,7:5, not \"2,11:0\""},
        {"HeroOfLevelZero",
         {"--dungeon", "my.json", "--room", "1", "--hero", "0"},
         {},
         "--hero wants a level from 1 to 99 and objects as TYPE:MOD (type 0 to 10), such as "
         "3,0:0,7:5, not \"0\""},
        {"WatchAlone",
         {"--dungeon", "my.json", "--watch"},
         with([](CommandLine& o) {
             o.dungeonFile = "my.json";
             // Watching needs a dungeon but no room.
             o.watch = true;
         }),
         ""},
        {"RoomNegative",
         {"--dungeon", "my.json", "--room", "-1"},
         {},
         "--room wants a room's number, a whole number from 0, not \"-1\""},
        {"RoomTooLarge",
         {"--dungeon", "my.json", "--room", "99999999999"},
         {},
         "--room wants a room's number, a whole number from 0, not \"99999999999\""},
        {"RoomMissing", {"--dungeon", "my.json", "--room"}, {}, "--room needs a value"},
        {"CellOffTheGrid",
         {"--dungeon", "my.json", "--room", "1", "--at", "7,0"},
         {},
         "--at wants a cell as X,Y with X and Y from 0 to 6, not \"7,0\""},
        {"CellWithoutComma",
         {"--dungeon", "my.json", "--room", "1", "--at", "3"},
         {},
         "--at wants a cell as X,Y with X and Y from 0 to 6, not \"3\""},
        {"CellWithSpace",
         {"--dungeon", "my.json", "--room", "1", "--at", "3, 4"},
         {},
         "--at wants a cell as X,Y with X and Y from 0 to 6, not \"3, 4\""},
        {"CellWithoutRoom", {"--dungeon", "my.json", "--at", "3,4"}, {}, "--at needs --room N"},
        {"RoomWithoutDungeon", {"--room", "1"}, {}, "--room needs --dungeon FILE"},
        {"WatchWithoutDungeon", {"--watch"}, {}, "--watch needs --dungeon FILE"},
        {"RoomRecorded",
         {"--dungeon", "my.json", "--room", "1", "--record", "a.vdr"},
         {},
         "--room cannot be used with --record"},
        {"WatchReplayed",
         {"--dungeon", "my.json", "--watch", "--replay", "a.vdr"},
         {},
         "--watch cannot be used with --replay"},
        // Control bytes of an argument reach the terminal escaped.
        {"SeedOfControlBytes",
         {"--seed", "\x1b[2J\x07"},
         {},
         "--seed wants a whole number from 0 to 4294967295, not \"\\x1b[2J\\x07\""},
        {"UnknownOptionOfControlBytes", {"--\x1b]0;x"}, {}, "unknown option \"--\\x1b]0;x\""},
        {"SeedNotANumber",
         {"--seed", "x"},
         {},
         "--seed wants a whole number from 0 to 4294967295, not \"x\""},
        {"SeedMissing", {"--seed"}, {}, "--seed needs a value"},
        {"SeedNegative",
         {"--seed", "-1"},
         {},
         "--seed wants a whole number from 0 to 4294967295, not \"-1\""},
        {"SeedTooLarge",
         {"--seed", "4294967296"},
         {},
         "--seed wants a whole number from 0 to 4294967295, not \"4294967296\""},
        {"SeedWithTail",
         {"--seed", "12abc"},
         {},
         "--seed wants a whole number from 0 to 4294967295, not \"12abc\""},
        {"DungeonMissing", {"--dungeon"}, {}, "--dungeon needs a value"},
        {"DungeonEmpty", {"--dungeon", ""}, {}, "--dungeon needs a value"},
        {"RecordMissing", {"--record"}, {}, "--record needs a value"},
        {"ReplayMissing", {"--replay"}, {}, "--replay needs a value"},
        {"UnknownOption", {"--frobnicate"}, {}, "unknown option \"--frobnicate\""},
        {"StrayArgument", {"dungeon.json"}, {}, "unknown option \"dungeon.json\""},
        {"VerifyAlone", {"--verify"}, {}, "--verify needs --replay FILE"},
        {"ReplayWithSeed",
         {"--replay", "a.vdr", "--seed", "3"},
         {},
         "--seed cannot be used with --replay: the recording holds its seed"},
        {"ReplayWithRecord",
         {"--replay", "a.vdr", "--record", "b.vdr"},
         {},
         "--record cannot be used with --replay"},
    };
}

// One instance for each row of the table above.
class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

// The parser returns false and fills in the reason on a refusal, or returns true and fills in the
// options.
TEST_P(CommandLineParse, ReadsEachOptionOrNamesWhatIsWrong) {
    const ParseCase& c = GetParam();
    // The program's name takes the first place, as in main. No null pointer closes the list,
    // unlike in main, so the parser has to stop at the count it is given.
    std::vector<const char*> argv{"valdrune"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine options;
    std::string reason;
    const bool ok = parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, reason);
    // After a refusal the options may be half filled, so the test ends without looking at them.
    if (!c.reason.empty()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(reason, c.reason);
        return;
    }
    // Stops here if a good line was refused, showing the parser's reason rather than a string of
    // field mismatches.
    ASSERT_TRUE(ok) << reason;
    // Compared field by field, so a failure names the option that is wrong. A field added to
    // CommandLine needs its own line here, or no case will notice it.
    const CommandLine& e = c.expected;
    EXPECT_EQ(options.help, e.help);
    EXPECT_EQ(options.version, e.version);
    EXPECT_EQ(options.fullscreen, e.fullscreen);
    EXPECT_EQ(options.seedGiven, e.seedGiven);
    EXPECT_EQ(options.seed, e.seed);
    EXPECT_EQ(options.dungeonFile, e.dungeonFile);
    EXPECT_EQ(options.recordFile, e.recordFile);
    EXPECT_EQ(options.replayFile, e.replayFile);
    EXPECT_EQ(options.verify, e.verify);
    EXPECT_EQ(options.roomGiven, e.roomGiven);
    EXPECT_EQ(options.room, e.room);
    EXPECT_EQ(options.cellGiven, e.cellGiven);
    EXPECT_EQ(options.cellX, e.cellX);
    EXPECT_EQ(options.cellY, e.cellY);
    EXPECT_EQ(options.watch, e.watch);
    EXPECT_EQ(options.heroGiven, e.heroGiven);
    EXPECT_EQ(options.heroLevel, e.heroLevel);
    // Order counts: the items must come out as they were written.
    EXPECT_EQ(options.heroItems, e.heroItems);
}

INSTANTIATE_TEST_SUITE_P(Options, CommandLineParse, ::testing::ValuesIn(parseCases()),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                             // GoogleTest wants these names unique within the table and made of
                             // letters and digits, so no spaces or dashes.
                             return std::string(info.param.name);
                         });

// The real binary: what a user sees for options that end the run before the game starts.
struct ProcessCase {
    const char* name;
    // All the arguments in one string, separated by spaces.
    std::string args;
    // 0 when the run did what was asked, as for --help; 2 when the options or a file they name are
    // refused.
    int status;
    std::string out; // standard output, exactly
    std::string err; // standard error, exactly
};

void PrintTo(const ProcessCase& c, std::ostream* os) {
    *os << c.name;
}

// A command line refused as such: the usage, then the reason on one line.
std::string refused(const std::string& reason) {
    // For "--seed needs a value" this gives the usage text, then "valdrune: --seed needs a value"
    // and a line end. Both go to standard error.
    return std::string(commandLineUsage()) + "valdrune: " + reason + "\n";
}

// Separate from the parser's suite because these cases start a process and need the game to be
// built.
class CommandLineRun : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(CommandLineRun, ExitsWithItsStatusAndMessage) {
    const ProcessCase& c = GetParam();
    // The build supplies the directory as a macro, so the test runs the binary of its own build.
    const gametest::GameProcess run = gametest::runGame(VALDRUNE_BUILD_DIR, c.args, 20);
    EXPECT_EQ(run.status, c.status);
    // Compared whole, so a stray line on either stream fails the case.
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
}

// Help and version go to standard output and leave standard error empty; the refusals do the
// reverse. VALDRUNE_VERSION must be a string literal, since it is joined to its neighbours at
// compile time. The two file cases contain the system's own text for a missing file, and they rely
// on no-such-run.vdr and /nonexistent not being there.
INSTANTIATE_TEST_SUITE_P(
    Binary, CommandLineRun,
    ::testing::Values(
        ProcessCase{"Help", "--help", 0, commandLineUsage(), ""},
        ProcessCase{"Version", "--version", 0, "valdrune " VALDRUNE_VERSION "\n", ""},
        ProcessCase{"SeedNotANumber", "--seed x", 2, "",
                    refused("--seed wants a whole number from 0 to 4294967295, not \"x\"")},
        ProcessCase{"SeedMissing", "--seed", 2, "", refused("--seed needs a value")},
        ProcessCase{"UnknownOption", "--frobnicate", 2, "",
                    refused("unknown option \"--frobnicate\"")},
        ProcessCase{"VerifyAlone", "--verify", 2, "", refused("--verify needs --replay FILE")},
        // A file the options name is not a misuse of the options: no usage, only the reason.
        ProcessCase{"ReplayOfAMissingFile", "--replay no-such-run.vdr --verify", 2, "",
                    "valdrune: no-such-run.vdr: cannot be read (No such file or directory)\n"},
        ProcessCase{"RecordWhereNothingCanBeWritten", "--record /nonexistent/run.vdr", 2, "",
                    "valdrune: cannot create a file beside /nonexistent/run.vdr: No such file or "
                    "directory\n"}),
    [](const ::testing::TestParamInfo<ProcessCase>& info) { return std::string(info.param.name); });

} // namespace

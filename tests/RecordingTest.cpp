/*
 * Checks the text form of a recording: what is read from it, what is written back, and how damaged
 * text is refused. Most cases are built from a valid header and body and go through one helper
 * into readRecording, which either fills a recording or gives a reason. Other tests add steps
 * directly to see them gathered into runs, and compare the hashes that tie a recording to its
 * dungeon. The damage table pairs each broken text with its exact message, so a change to the
 * wording or to the line counting has to be made there too.
 */
#include "app/Recording.h"
#include "dungeon/DungeonFile.h"
#include "support/DungeonJson.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const std::string header = "valdrune-replay 1\n"
                           "seed 42\n"
                           "dungeon 0123456789abcdef\n"
                           "mode window\n";
const std::string body = "107 -\n"
                         "14 f\n"
                         "3 !-\n"
                         "2 urp\n"
                         "game left after 120 steps, room 0, level 1, hp 10/10, attack 2, "
                         "defence 1, inventory 6:2\n"
                         "switch to fullscreen before step 50\n"
                         "end 126\n";

bool read(const std::string& text, Recording& recording, std::string& reason) {
    std::istringstream in(text);
    return readRecording(in, recording, reason);
}

TEST(Recording, ReadsWhatItWrites) {
    Recording recording;
    std::string reason;
    // ASSERT, since the checks below index into runs that a refused text would not have filled.
    ASSERT_TRUE(read(header + body, recording, reason)) << reason;
    EXPECT_EQ(recording.seed, 42u);
    EXPECT_EQ(recording.dungeonHash, "0123456789abcdef");
    EXPECT_FALSE(recording.fullscreen);
    ASSERT_EQ(recording.runs.size(), 4u);
    // "!-" is input disabled with nothing held, which leaves no bit set. A run without "!" has the
    // enabled bit, as "urp" shows next.
    EXPECT_EQ(recording.runs[2].controls, 0);
    EXPECT_EQ(recording.runs[3].controls,
              StepBits::enabled | StepBits::up | StepBits::right | StepBits::pause);
    EXPECT_EQ(recording.steps, 126u);
    ASSERT_EQ(recording.outcomes.size(), 2u);

    std::ostringstream out;
    writeRecording(out, recording);
    // Compares byte for byte, so the order of the control letters and the outcome lines must
    // survive the round trip.
    EXPECT_EQ(out.str(), header + body);
}

// A new run starts only when the controls change: 1000 + 1 + 2 steps make three runs and 1003
// steps in all.
TEST(Recording, StepsOfTheSameControlsShareOneRun) {
    Recording recording;
    for (int i = 0; i < 1000; ++i)
        recording.addStep(StepBits::enabled);
    recording.addStep(StepBits::enabled | StepBits::fire);
    recording.addStep(0);
    recording.addStep(0);
    ASSERT_EQ(recording.runs.size(), 3u);
    EXPECT_EQ(recording.runs[0].steps, 1000u);
    EXPECT_EQ(recording.runs[2].steps, 2u);
    EXPECT_EQ(recording.steps, 1003u);
}

TEST(Recording, ADungeonCheckFollowsEveryByte) {
    EXPECT_EQ(hashDungeon("{}").size(), 16u);
    EXPECT_NE(hashDungeon("{\"rooms\": [1]}"), hashDungeon("{\"rooms\": [2]}"));
    EXPECT_EQ(hashDungeon("abc"), hashDungeon("abc"));
}

// Hashes the parsed rooms and not the text, so two texts that load alike give the same result.
std::string roomsHashOf(const std::string& text) {
    std::vector<Room> rooms;
    EXPECT_TRUE(parseDungeon(text, rooms)) << text;
    return hashRooms(rooms);
}

// What a designer's edit changes: comments, spacing and the order of keys do not make another
// dungeon; any value the game plays does.
TEST(Recording, TheRoomsCheckFollowsWhatTheLoaderRead) {
    using namespace support;
    const std::string plain = dungeon({room(3, 2)
                                           .with("data", tiles(3, 2))
                                           .with("message", "Hi")
                                           .with("objects", {object(2, 0, 1).with("mod", 3)})});
    // The same room as plain, written by hand with both kinds of comment, other spacing and the
    // keys in another order.
    const std::string reworded =
        "// my dungeon\n{ \"rooms\" : [ {\"message\":\"Hi\", "
        "\"h\": 2, \"w\": 3, /* floor */ \"data\": [1,1,1, 1,1,1],\n"
        "  \"objects\": [{\"mod\": 3, \"type\": 1, \"y\": 0, \"x\": 2}]} ] }\n";
    EXPECT_EQ(roomsHashOf(reworded), roomsHashOf(plain));
    EXPECT_EQ(roomsHashOf(plain).size(), 16u);
    // Differs from plain in one value, the object's mod of 4 instead of 3; otherMessage below
    // differs in one letter.
    const std::string otherMod = dungeon({room(3, 2)
                                              .with("data", tiles(3, 2))
                                              .with("message", "Hi")
                                              .with("objects", {object(2, 0, 1).with("mod", 4)})});
    const std::string otherMessage =
        dungeon({room(3, 2)
                     .with("data", tiles(3, 2))
                     .with("message", "Ho")
                     .with("objects", {object(2, 0, 1).with("mod", 3)})});
    EXPECT_NE(roomsHashOf(otherMod), roomsHashOf(plain));
    EXPECT_NE(roomsHashOf(otherMessage), roomsHashOf(plain));
}

struct DamageCase {
    const char* name;
    std::string text;
    std::string reason; // the whole reason, line number first
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamageCase. It keeps long texts, such as the 100000 characters of EndlessLine, out of the test
// output.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<DamageCase> damageCases() {
    const std::string maxRun = std::to_string(maxRecordedSteps);
    return {
        {"Empty", "", "line 1: the recording ends before its \"end\" line"},
        {"OtherVersion", "valdrune-replay 2\n" + header.substr(18) + body,
         "line 1: not a recording of this version (expected \"valdrune-replay 1\")"},
        {"SeedNotANumber", "valdrune-replay 1\nseed x\n",
         "line 2: the seed \"x\" is not a number from 0 to 4294967295"},
        {"SeedLineMissing", "valdrune-replay 1\ndungeon 0123456789abcdef\n",
         "line 2: expected \"seed ...\", found \"dungeon 0123456789abcdef\""},
        {"ShortDungeonCheck", "valdrune-replay 1\nseed 1\ndungeon 12ab\n",
         "line 3: the dungeon check \"12ab\" is not 16 hex digits"},
        {"UnknownMode", "valdrune-replay 1\nseed 1\ndungeon 0123456789abcdef\nmode tiny\n",
         "line 4: the mode \"tiny\" is neither window nor fullscreen"},
        {"TruncatedBeforeTheEnd", header + "107 -\n14 f\n",
         "line 7: the recording ends before its \"end\" line"},
        {"TruncatedInARun", header + "107 -\n14",
         "line 6: a run's step count must be 1 to " + maxRun + ": \"14\""},
        {"LineOfJunk", header + "107 -\n#!?%&\n14 f\nend 121\n",
         "line 6: not a line of a recording: \"#!?%&\""},
        {"HugeRunLength", header + "99999999999 r\nend 99999999999\n",
         "line 5: a run's step count must be 1 to " + maxRun + ": \"99999999999 r\""},
        {"RunOfNothing", header + "0 r\nend 0\n",
         "line 5: a run's step count must be 1 to " + maxRun + ": \"0 r\""},
        {"TooManyStepsInAll", header + maxRun + " r\n" + maxRun + " l\n",
         "line 6: more than " + maxRun + " steps in all"},
        {"BadCount", header + "107 -\n14 f\nend 122\n",
         "line 7: the end line counts 122 steps, the runs hold 121"},
        {"UnknownControl", header + "5 x\n", "line 5: unknown controls in \"5 x\""},
        {"ControlsOutOfOrder", header + "5 ru\n", "line 5: unknown controls in \"5 ru\""},
        {"HeldWhileInputDisabled", header + "5 !r\n", "line 5: unknown controls in \"5 !r\""},
        {"TextAfterTheEnd", header + body + "7 r\n", "line 12: text after the \"end\" line"},
        {"OutcomesPastTheSteps", header + "1 -\ngame a\nswitch b\ngame c\nend 1\n",
         "line 8: more game and switch lines than steps before them (1)"},
        {"LineOfControlBytes", header + std::string("\x1b[2J\0x\n", 7),
         "line 5: not a line of a recording: \"\\x1b[2J\\x00x\""},
        {"EndlessLine", header + std::string(100000, '7'),
         "line 5: a line longer than 200 characters"},
    };
}

class RecordingDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(RecordingDamage, IsRefusedNamingTheLine) {
    const DamageCase& c = GetParam();
    Recording recording;
    // A mark that no case has as its seed: a reader that stored values while parsing would leave
    // the header's 42 here.
    recording.seed = 99;
    std::string reason;
    EXPECT_FALSE(read(c.text, recording, reason));
    EXPECT_EQ(reason, c.reason);
    // A refused file leaves the recording as it was.
    EXPECT_EQ(recording.seed, 99u);
    // Cases such as BadCount hold good runs before the faulty line, and these must not be kept
    // either.
    EXPECT_TRUE(recording.runs.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, RecordingDamage, ::testing::ValuesIn(damageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             // Becomes the last part of the test's name, so each name must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace

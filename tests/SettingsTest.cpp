// The settings reader alone: what a file and --set make of the defaults, every kind of fault
// with its message, and the files it refuses to read.

#include "app/Settings.h"
#include "app/Recording.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

// Feeds the text under the name my.conf, then the sets in order, then resolves. The faults are
// copied last, so one raised while resolving would be included; the caller's vector is
// overwritten, which lets a test reuse it.
Settings read(const std::string& text, std::vector<std::string>& faults,
              const std::vector<std::string>& sets = {}) {
    SettingsReader reader;
    reader.readText("my.conf", text);
    for (const std::string& set : sets)
        reader.readOverride(set);
    const Settings settings = reader.resolve();
    faults = reader.faults;
    return settings;
}

using Key = sf::Keyboard::Key;

TEST(Settings, NoFileIsTheRules) {
    std::vector<std::string> faults;
    // A comment, an empty line and a line of blanks all pass without a fault.
    const Settings settings = read("# nothing\n\n   \n", faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_FALSE(settings.walk.held);
    EXPECT_FALSE(settings.tintedPopups);
    EXPECT_FALSE(settings.impact);
    EXPECT_EQ(settings.volume, 100);
    EXPECT_EQ(settings.scale, 3);
    EXPECT_FALSE(settings.integerFullscreen);
    EXPECT_EQ(settings.pad.deadzone, 0);
    EXPECT_FALSE(settings.pad.dpad);
    EXPECT_FALSE(settings.pad.hotplug);
    EXPECT_EQ(settings.keys.of(Control::Fire), (std::vector<Key>{Key::Z, Key::Enter}));
}

TEST(Settings, ModernTurnsOnItsOptionsAndASingleKeyOverridesIt) {
    std::vector<std::string> faults;
    // The single key stands before the preset here and still wins, so the order of the two lines
    // must not matter. The trailing comment and the capital in Modern must be accepted as well.
    Settings settings = read("impact = off\nstyle = Modern # one word\n", faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_TRUE(settings.walk.held);
    EXPECT_TRUE(settings.tintedPopups);
    EXPECT_FALSE(settings.impact);
    EXPECT_EQ(settings.pad.deadzone, 25);
    EXPECT_TRUE(settings.pad.dpad);
    EXPECT_TRUE(settings.pad.hotplug);

    // The command line wins over the file, the file over the preset.
    settings = read("Walk = HELD\n", faults);
    EXPECT_TRUE(faults.empty());
    EXPECT_TRUE(settings.walk.held) << "names and choices are case-insensitive";

    // Three layers meet here: the preset's held walk yields to walk=press from the override, while
    // the file's delay of 300 stays because no override names it. Volume 0 is the lowest value
    // allowed and must not be taken for unset.
    settings = read("style = modern\nwalk.delay = 300\n", faults, {"walk=press", "volume=0"});
    EXPECT_TRUE(faults.empty());
    EXPECT_FALSE(settings.walk.held);
    EXPECT_EQ(settings.walk.delayMs, 300);
    EXPECT_EQ(settings.volume, 0);
}

TEST(Settings, KeysReplaceTheirControlsDefaultsAndMaySwap) {
    std::vector<std::string> faults;
    // Up and Z are defaults of other controls. Fire may take Up because keys.up is bound to W and
    // Numpad8 in the same text, and pause may take Z because fire has given it up.
    const Settings settings =
        read("keys.up = w, numpad8\nkeys.fire = Space, LShift, Up\nkeys.pause = z\n", faults);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(settings.keys.of(Control::Up), (std::vector<Key>{Key::W, Key::Numpad8}));
    EXPECT_EQ(settings.keys.of(Control::Fire),
              (std::vector<Key>{Key::Space, Key::LShift, Key::Up}));
    EXPECT_EQ(settings.keys.of(Control::Pause), std::vector<Key>{Key::Z});
    // Down is not named in the text and keeps its default.
    EXPECT_EQ(settings.keys.of(Control::Down), std::vector<Key>{Key::Down});
}

// One faulty input with the single message it must give. The text must be empty or end in a
// newline, because the test appends another setting to it.
struct FaultCase {
    const char* text;
    std::vector<std::string> sets;
    std::string fault;
};

TEST(Settings, EveryFaultIsOneLineAtItsPlaceAndTheRestIsUsed) {
    // Messages open with source, line and column, counted from 1. A bad value is marked where the
    // value starts: in "volume = 150" that is column 10. An unknown key, a repeated key or a clash
    // of bindings is marked at the key. For overrides the line number counts the entries, so the
    // second one, "pad.deadzone=100", gives --set:2:14.
    const FaultCase cases[] = {
        {"wlak = held\n", {}, "my.conf:1:1: unknown key \"wlak\" (did you mean \"walk\"?)"},
        {"  keys.upp = W\n",
         {},
         "my.conf:1:3: unknown key \"keys.upp\" (did you mean \"keys.up\"?)"},
        {"volume = 150\n",
         {},
         "my.conf:1:10: volume wants a whole number from 0 to 100, not \"150\""},
        {"scale = 0\n", {}, "my.conf:1:9: scale wants a whole number from 1 to 8, not \"0\""},
        {"walk = run\n", {}, "my.conf:1:8: walk wants press or held, not \"run\""},
        {"\nscale = 2\nscale = 4\n",
         {},
         "my.conf:3:1: scale is set twice (first at my.conf:2:1): this one is ignored"},
        {"keys.up = W\nkeys.fire = w\n",
         {},
         "my.conf:2:1: keys.fire: W is bound to keys.up already; this binding is ignored"},
        {"keys.fire = Up\n",
         {},
         "my.conf:1:1: keys.fire: Up is keys.up's by default (bind keys.up as well); this "
         "binding is ignored"},
        {"keys.left = Foo\n",
         {},
         "my.conf:1:13: keys.left: no key is named \"Foo\" (key names are such as W, Space, "
         "LShift, Numpad8)"},
        {"keys.left = A,,B\n",
         {},
         "my.conf:1:13: keys.left wants one or more key names separated by commas, not \"A,,B\""},
        {"pad.fire = 0, 40\n",
         {},
         "my.conf:1:12: pad.fire wants button numbers from 0 to 31 separated by commas, not "
         "\"0, 40\""},
        {"pad.fire = 0, 1\n", {}, "my.conf:1:12: pad.fire: button 1 is the pad's pause button"},
        {"just words\n", {}, "my.conf:1:1: expected \"key = value\", found \"just words\""},
        {"= held\n", {}, "my.conf:1:1: expected \"key = value\", found \"= held\""},
        {"", {"volume"}, "--set:1:1: expected KEY=VALUE, found \"volume\""},
        {"",
         {"scale=2", "pad.deadzone=100"},
         "--set:2:14: pad.deadzone wants a whole number from 0 to 99, not \"100\""},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> faults;
        // The appended line comes after the fault, so impact is on only if the reader carries on
        // past it.
        const Settings settings = read(std::string(c.text) + "impact = on\n", faults, c.sets);
        // Must stop the test on a mismatch, since faults[0] is read next.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0], c.fault);
        EXPECT_TRUE(settings.impact) << "the rest of the file is used";
    }
}

TEST(Settings, AFileOfFaultsIsToldOfFiftyAndWhereTheRestBegin) {
    std::string text;
    for (int line = 0; line < 80; ++line)
        text += "junk\n";
    std::vector<std::string> faults;
    read(text + "volume = 7\n", faults);
    ASSERT_EQ(faults.size(), 51u);
    EXPECT_EQ(faults.back(), "my.conf:51:1: more faults follow, not shown");
    EXPECT_EQ(read(text + "volume = 7\n", faults).volume, 7);
}

TEST(Settings, ABindingTheReaderIgnoresLeavesTheDefaults) {
    std::vector<std::string> faults;
    // W stays with keys.up, which named it first, so the fire line is dropped and Z and Enter
    // remain. For the repeated scale the first value, 2, wins over 5.
    const Settings settings = read("keys.up = W\nkeys.fire = W\nscale = 2\nscale = 5\n", faults);
    EXPECT_EQ(faults.size(), 2u);
    EXPECT_EQ(settings.keys.of(Control::Fire), (std::vector<Key>{Key::Z, Key::Enter}));
    EXPECT_EQ(settings.scale, 2);
}

TEST(Settings, ListingNamesValueDefaultRangeAndOrigin) {
    SettingsReader reader;
    reader.readText("my.conf", "style = modern\nscale = 4\n");
    reader.readOverride("volume=40");
    // A loop over an empty listing would check nothing and pass; this flag makes a missing scale
    // fail.
    bool sawScale = false;
    for (const SettingLine& line : reader.listing()) {
        if (line.key == "scale") {
            sawScale = true;
            EXPECT_EQ(line.value, "4");
            EXPECT_EQ(line.fallback, "3");
            EXPECT_EQ(line.values, "1..8");
            EXPECT_EQ(line.origin, "my.conf:2");
        } else if (line.key == "volume") {
            EXPECT_EQ(line.origin, "--set");
        } else if (line.key == "walk") {
            EXPECT_EQ(line.value, "held");
            // A value that comes from the preset is traced to the style line that chose it, not to
            // a line of its own.
            EXPECT_EQ(line.origin, "style = modern at my.conf:1");
        } else if (line.key == "walk.delay") {
            // The preset leaves the delay alone, so its origin stays default although a style is
            // set.
            EXPECT_EQ(line.origin, "default");
        }
    }
    EXPECT_TRUE(sawScale);
}

// Files the reader must not read, each refused at once with its reason.
TEST(SettingsFile, RefusesWhatIsNotASmallTextFileOfTheUser) {
    support::TempFolder folder;
    const std::string base = folder.path.string();
    // 71680 bytes, above the limit of 65536. It is all one comment, so only its size can be the
    // reason to refuse it.
    std::ofstream(base + "/huge.conf") << std::string(70 * 1024, '#');
    // The zero byte is written as a char, because a string literal would end at it. The valid
    // first line would turn the held walk on if the file were used.
    std::ofstream(base + "/binary.conf") << "walk = held\n" << '\0' << "\x01\x02";
    // Nothing opens this fifo for writing, so an ordinary blocking open for reading would wait
    // without end.
    ASSERT_EQ(mkfifo((base + "/fifo.conf").c_str(), 0600), 0);
    // The two links point at each other, so following either never reaches a file.
    ASSERT_EQ(symlink("loop-b", (base + "/loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", (base + "/loop-b").c_str()), 0);
    std::ofstream(base + "/open.conf") << "walk = held\n";
    // Set by chmod because the umask may take write bits away when a file is created. The
    // temporary stream above is already closed, so the text is on disk.
    chmod((base + "/open.conf").c_str(), 0666);
    // The words in parentheses are the system's own error texts as glibc gives them.
    const std::pair<std::string, std::string> cases[] = {
        {base, "is a folder, not a settings file"},
        {base + "/fifo.conf", "is not a regular file"},
        {base + "/loop-a", "cannot be read (Too many levels of symbolic links)"},
        {base + "/huge.conf", "larger than 65536 bytes"},
        {base + "/binary.conf", "holds binary data, not text"},
        {base + "/open.conf", "can be written by any user"},
        {base + "/missing.conf", "cannot be read (No such file or directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        SettingsReader reader;
        const auto start = std::chrono::steady_clock::now();
        reader.readFile(c.first, true);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        ASSERT_EQ(reader.faults.size(), 1u);
        EXPECT_EQ(reader.faults[0], c.first + ": " + c.second +
                                        ": the file is not read, its settings keep their defaults");
        // Two of the files say "walk = held", so the default here shows that nothing of their
        // content was used.
        EXPECT_FALSE(reader.resolve().walk.held);
    }
    // Without --config, no file is no fault.
    SettingsReader reader;
    // The same path with true gave a fault in the table above; the flag says whether the file was
    // asked for.
    reader.readFile(base + "/missing.conf", false);
    EXPECT_TRUE(reader.faults.empty());
}

TEST(SettingsFile, TheDefaultPlaceFollowsXdgConfigHome) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards that
    // pointer is only tested for null.
    const std::string saved = config ? config : "";
    setenv("XDG_CONFIG_HOME", "/somewhere", 1);
    EXPECT_EQ(SettingsReader::defaultPath(), "/somewhere/valdrune/valdrune.conf");
    // A relative value is passed over in favour of .config under the home folder.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        EXPECT_EQ(SettingsReader::defaultPath(),
                  std::string(home) + "/.config/valdrune/valdrune.conf");
    }
    // The environment is shared by the whole process, so it is put back for later tests. A
    // variable that was set but empty is restored as set, one that was absent is removed.
    if (config)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// The pace of a held walk goes into the recording; a recording made by the rules has no line
// for it and reads as the rules.
TEST(SettingsRecording, AHeldWalkIsInTheHeaderAndOnlyThen) {
    for (bool held : {false, true}) {
        Recording recording;
        recording.dungeonHash = "0123456789abcdef";
        recording.walk = {held, 300, 120};
        recording.addStep(StepBits::enabled | StepBits::right);
        std::ostringstream out;
        writeRecording(out, recording);
        EXPECT_EQ(out.str().find("walk held 300 120\n") != std::string::npos, held);
        std::istringstream in(out.str());
        Recording again;
        std::string reason;
        ASSERT_TRUE(readRecording(in, again, reason)) << reason;
        // When held is false nothing about the walk was written, yet the walk read back must still
        // compare equal.
        EXPECT_TRUE(again.walk == recording.walk);
    }
    // The walk line is the fifth. Its 300 was accepted above, so the 5 in place of 120 is what
    // gets it refused.
    std::istringstream bad("valdrune-replay 1\nseed 1\ndungeon 0123456789abcdef\nmode window\n"
                           "walk held 300 5\n1 -\nend 1\n");
    Recording recording;
    std::string reason;
    EXPECT_FALSE(readRecording(bad, recording, reason));
    // Compares just the 8 characters of the prefix, leaving the wording of the reason free to
    // change.
    EXPECT_EQ(reason.compare(0, 8, "line 5: "), 0) << reason;
}

} // namespace

namespace {

// The sample the package installs names every key at its default.
TEST(SettingsSample, ReadsWithoutAFaultAsTheRules) {
    SettingsReader reader;
    // With true, a missing sample is itself a fault and fails the test.
    reader.readFile(VALDRUNE_SOURCE_DIR "/packaging/valdrune.conf", true);
    const std::vector<SettingLine> lines = reader.listing();
    EXPECT_TRUE(reader.faults.empty()) << reader.faults.front();
    for (const SettingLine& line : lines) {
        EXPECT_EQ(line.value, line.fallback) << line.key;
        // An equal value is not enough: the key must be written in the sample. A key added to the
        // reader therefore needs a line there too.
        EXPECT_NE(line.origin, "default") << line.key << " is missing from the sample";
    }
}

} // namespace

namespace {

// --options from the real game: every key with its origin, the faults, status 0, and no display
// needed, so a player can check a file anywhere.
TEST(SettingsOptions, ListsEveryKeyAndTheFaultsWithoutADisplay) {
    support::TempFolder folder;
    // The path below the folder is the one the game looks for under XDG_CONFIG_HOME. The scale of
    // 9 is out of range on purpose.
    folder.write("valdrune/valdrune.conf", "walk = held\nscale = 9\n");
    // env removes DISPLAY and sets the config folder for the child alone, leaving this process's
    // environment as it was.
    const support::ChildRun run = support::runChild(
        "/usr/bin/env", {"-u", "DISPLAY", "XDG_CONFIG_HOME=" + folder.path.string(),
                         VALDRUNE_BUILD_DIR "/valdrune", "--set", "volume=20", "--options"});
    const std::string file = folder.path.string() + "/valdrune/valdrune.conf";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  walk = held    (default press; press | held; from " + file + ":1)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  volume = 20    (default 100; 0..100; from --set)"),
              std::string::npos);
    // The refused 9 leaves no trace in the listing: scale shows its default value and default as
    // its origin.
    EXPECT_NE(run.out.find("  scale = 3    (default 3; 1..8; from default)"), std::string::npos);
    EXPECT_NE(run.out.find(file + ":2:9: scale wants a whole number from 1 to 8, not \"9\""),
              std::string::npos);
    // The leading newline and indent tie each name to the start of a line, so a mention inside a
    // fault message or a longer key does not count.
    for (const char* key :
         {"style", "walk.delay", "walk.repeat", "popups", "impact", "fullscreen.scale", "keys.up",
          "keys.escape", "pad.deadzone", "pad.dpad", "pad.hotplug", "pad.fire"})
        EXPECT_NE(run.out.find(std::string("\n  ") + key + " = "), std::string::npos) << key;
}

} // namespace

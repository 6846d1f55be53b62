// The player's settings in the real game: what a settings file and --set change is seen in the
// window and heard in its sound, and a recording made with them plays back without them.

#include "GameWindow.h"
#include "ShellSteps.h"
#include "support/DungeonJson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace support; // the dungeon builders

// The game from the build folder with the given arguments, its settings folder set to
// configHome, its standard error kept in errFile; its window found later, if at all.
GameStart optionsStart(const std::vector<std::string>& args, const std::string& configHome,
                       const std::string& errFile, const std::string& alsoftConf = "") {
    return {args, configHome, errFile, alsoftConf, false};
}

// Finds the window and gives the game the time to show it.
bool shown(GameWindow& game) {
    if (!game.findWindow())
        return false;
    pause(300);
    return true;
}

// Closes the window as its close button does: the game's exit status, or -1.
int closed(GameWindow& game) {
    game.askToClose();
    return game.waitForExit(5000);
}

class OptionsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Stairs on (4, 0): the hero, starting on (1, 0), reaches them only by walking three
        // cells to the right; they lead to room 1.
        folder.write("dungeon.json",
                     dungeon({room(7, 7).with("links", {link(4, 0, 2, 2, 1, 0, 0)}), room(7, 7)}));
        folder.write("held/valdrune/valdrune.conf", "walk = held\n");
        folder.write("press/valdrune/valdrune.conf", "walk = press\nwlak = held\n");
        folder.write("none/.keep", "");
    }
    std::string path(const std::string& name) const { return folder / name; }

    // Starts a recorded game past the menu and the intro, holds each key for two seconds, leaves
    // with Escape and closes the window: the room the game was left in, from the recording.
    std::string roomAfterHolding(const std::vector<std::string>& keys,
                                 const std::vector<std::string>& sets,
                                 const std::string& configHome) {
        std::vector<std::string> args{"--dungeon", path("dungeon.json"), "--record",
                                      path("run.vdr")};
        for (const std::string& set : sets) {
            args.push_back("--set");
            args.push_back(set);
        }
        GameWindow game(optionsStart(args, path(configHome), path("err.txt")));
        if (!shown(game))
            return "no window";
        game.hold("Return", 150, 200); // New Game
        pause(300);
        game.hold("Return", 150, 200); // past the intro
        pause(300);
        for (const std::string& key : keys)
            game.hold(key, 2000, 200);
        game.hold("Escape", 150, 200);
        pause(300);
        if (closed(game) != 0)
            return "the game did not end well: " + support::readFile(path("err.txt"));
        const std::string recording = support::readFile(path("run.vdr"));
        const std::size_t at = recording.find("game left after ");
        if (at == std::string::npos)
            return "no game line in " + recording;
        const std::size_t roomAt = recording.find(", room ", at);
        return recording.substr(roomAt + 7, recording.find(',', roomAt + 7) - roomAt - 7);
    }

    TempFolder folder;
};

TEST_F(OptionsWindow, AHeldDirectionWalksOnOnlyWithHeldWalking) {
    EXPECT_EQ(roomAfterHolding({"Right"}, {}, "none"), "0") << "one cell per press by the rules";
    EXPECT_EQ(roomAfterHolding({"Right"}, {}, "held"), "1") << "walk = held from the file";
    const std::string recording = support::readFile(path("run.vdr"));
    EXPECT_NE(recording.find("\nwalk held 250 180\n"), std::string::npos) << recording;

    // Played back with a settings file that says otherwise, the recording's pace holds.
    GameWindow verify(
        optionsStart({"--dungeon", path("dungeon.json"), "--replay", path("run.vdr"), "--verify"},
                     path("press"), path("verify-err.txt")));
    EXPECT_EQ(verify.waitForExit(30000), 0) << support::readFile(path("verify-err.txt"));
    EXPECT_NE(support::readFile(path("verify-err.txt")).find(":2:1: unknown key \"wlak\""),
              std::string::npos)
        << "a fault of the file is told and the game goes on";
}

TEST_F(OptionsWindow, ARemappedKeyMovesTheHeroAndTheReplacedOneNoLongerDoes) {
    EXPECT_EQ(roomAfterHolding({"Right"}, {"keys.right=D", "walk=held"}, "none"), "0");
    EXPECT_EQ(roomAfterHolding({"Right", "d"}, {"keys.right=D", "walk=held"}, "none"), "1");
}

TEST_F(OptionsWindow, ScaleSetsTheWindowSize) {
    for (const auto& c : {std::make_pair("3", "768x576"), std::make_pair("4", "1024x768")}) {
        GameWindow game(optionsStart({"--set", std::string("scale=") + c.first}, path("none"),
                                     path("err.txt")));
        ASSERT_TRUE(shown(game));
        const std::string geometry = firstLineOf("xdotool getwindowgeometry " + game.window +
                                                 " | sed -n 's/.*Geometry: //p'");
        EXPECT_EQ(geometry, c.second) << "scale " << c.first;
        EXPECT_EQ(closed(game), 0);
    }
}

// The loudest sample of a committed replay played in the window at a volume, as the audio
// library's wave writer records it; -1 when nothing was recorded.
int replayPeak(const std::string& volume, const std::string& folderPath) {
    const std::string wav = folderPath + "/mix-" + volume + ".wav";
    const std::string conf = folderPath + "/alsoft-" + volume + ".conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav << "\n";
    GameWindow game(
        optionsStart({"--replay", VALDRUNE_SOURCE_DIR "/tests/replays/hand-first-room.vdr", "--set",
                      "volume=" + volume},
                     folderPath + "/none", folderPath + "/err.txt", conf));
    if (game.waitForExit(60000) != 0)
        return -2;
    std::ifstream in(wav, std::ios::binary);
    if (!in)
        return -1;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The writer's chunks: "fmt " says the sample size (16-bit whole or 32-bit float), "data"
    // holds the samples.
    auto word = [&bytes](std::size_t at, int size) {
        unsigned value = 0;
        for (int k = size - 1; k >= 0; --k)
            value = value << 8 | static_cast<unsigned char>(bytes[at + std::size_t(k)]);
        return value;
    };
    unsigned bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size() && bytes.compare(at, 4, "data") != 0) {
        if (bytes.compare(at, 4, "fmt ") == 0 && at + 24 <= bytes.size())
            bits = word(at + 22, 2);
        at += 8 + word(at + 4, 4);
    }
    int peak = 0;
    const std::size_t step = bits / 8;
    for (std::size_t i = at + 8; step > 0 && i + step <= bytes.size(); i += step) {
        double sample = 0;
        if (bits == 32) {
            const std::uint32_t raw = word(i, 4);
            float value = 0;
            std::memcpy(&value, &raw, sizeof value);
            sample = double(value) * 32767.0;
        } else {
            sample = static_cast<std::int16_t>(word(i, 2));
        }
        peak = std::max(peak, static_cast<int>(std::abs(sample)));
    }
    return peak;
}

TEST_F(OptionsWindow, HalfTheVolumeHalvesThePeakAndNoneOpensNoDevice) {
    const int full = replayPeak("100", folder.path.string());
    const int half = replayPeak("50", folder.path.string());
    ASSERT_GT(full, 1000) << "the replay made no sound";
    EXPECT_NEAR(double(half) / double(full), 0.5, 0.05) << half << " against " << full;
    EXPECT_EQ(replayPeak("0", folder.path.string()), -1) << "the device was opened at volume 0";
}

} // namespace

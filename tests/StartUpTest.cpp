#include "GameAssets.h"
#include "GameProcess.h"

#include "app/Game.h"
#include "app/WindowNotices.h"
#include "data/AssetNames.h"
#include "data/WavReader.h"
#include "screens/MenuScene.h"
#include "ui/Controls.h"

#include <SFML/System/Err.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using gametest::allBut;
using gametest::startUpEntries;
using gametest::writeGameData;

struct FailureCase {
    std::string name;
    std::string missing;       // the entry absent from both the pack and data/
    bool badSignature = false; // everything present, but the pack is not a pack
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FailureCase> failureCases() {
    std::vector<FailureCase> cases;
    for (const std::string& entry : startUpEntries()) {
        std::string name = "Missing_" + entry;
        // Names of parameterised tests may hold only letters, digits and underscores, so an entry
        // take.wav becomes Missing_take_wav.
        for (char& c : name)
            if (c == '.')
                c = '_';
        cases.push_back({name, entry, false});
    }
    cases.push_back({"PackWithBadSignature", "", true});
    return cases;
}

class StartUpFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartUpFailure, ReportsOnStandardOutputAndOpensNoWindow) {
    const FailureCase& c = GetParam();
    packtest::TempFolder folder;
    if (c.badSignature) {
        writeGameData(folder, {}, startUpEntries());
        std::string entries;
        for (const std::string& name : startUpEntries())
            entries += packtest::entry(name, gametest::startUpAssets().at(name));
        // A bad signature does not fall back to data/, though every file is there.
        folder.write("data.pak", "PAK!" + entries);
    } else {
        writeGameData(folder, allBut(c.missing), allBut(c.missing));
    }

    // The timeout only guards against a start-up that wrongly succeeds and waits for input.
    const gametest::GameProcess run = gametest::runGame(folder.path.string(), "", 10);
    EXPECT_EQ(run.out, "Failed to initialize the game\n");
    EXPECT_EQ(run.status, 1);
    // The data is there, only broken: the start names what is wrong with it (here also the
    // entries a game needs later, which this data lacks as well).
    if (c.badSignature) {
        EXPECT_NE(run.err.find(folder / "data.pak" + " is damaged: bad signature"),
                  std::string::npos)
            << run.err;
    } else {
        EXPECT_EQ(run.err.rfind("valdrune: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.missing), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(": in neither " + folder / "data.pak"), std::string::npos)
            << run.err;
    }

    Game& game = Game::instance();
    game.stream.setBaseName(folder / "data");
    EXPECT_FALSE(game.init());
    EXPECT_FALSE(game.window->isOpen());
    EXPECT_EQ(game.current, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpFailure, ::testing::ValuesIn(failureCases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

// Started where there is no data at all, the game says where it looked and what to do.
TEST(StartUpWithoutData, NamesWhereItLookedAndWhatToDo) {
    packtest::TempFolder folder;
    const gametest::GameProcess run = gametest::runGame(folder.path.string(), "", 10);
    EXPECT_EQ(run.out, "Failed to initialize the game\n");
    EXPECT_EQ(run.status, 1);
    const std::string err = gametest::oneLine(run.err);
    EXPECT_NE(err.find("neither " + (folder / "data.pak") + " nor the folder " + (folder / "data") +
                       "/ is there"),
              std::string::npos)
        << run.err;
    EXPECT_NE(err.find("start the game from the folder that holds data.pak"), std::string::npos);
    EXPECT_NE(err.find("launcher"), std::string::npos);
}

struct SourceCase {
    const char* name;
    const char* onlyInFolder; // left out of the pack, written to data/; null: all in the pack
};

void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << c.name;
}

class StartUpSources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(StartUpSources, StartsOnTheMenuInA768By576Window) {
    const SourceCase& c = GetParam();
    packtest::TempFolder folder;
    if (c.onlyInFolder)
        writeGameData(folder, allBut(c.onlyInFolder), {c.onlyInFolder});
    else
        writeGameData(folder, startUpEntries(), {});

    setenv("ALSOFT_DRIVERS", "null", 0);
    Game& game = Game::instance();
    game.stream.setBaseName(folder / "data");
    std::ostringstream sfmlErrors;
    std::streambuf* const before = sf::err().rdbuf(sfmlErrors.rdbuf());
    const bool started = game.init();
    sf::err().rdbuf(before);
    ASSERT_TRUE(started);
    // A virtual screen has no vertical sync, and nobody can do anything about it.
    EXPECT_EQ(sfmlErrors.str().find("vertical sync"), std::string::npos) << sfmlErrors.str();
    EXPECT_TRUE(game.window->isOpen());
    EXPECT_EQ(game.window->getSize(), sf::Vector2u(768, 576));
    EXPECT_EQ(game.window->getView().getSize(), sf::Vector2f(256, 192));
    EXPECT_EQ(game.window->getView().getViewport(), sf::FloatRect(0, 0, 1, 1));
    EXPECT_NE(dynamic_cast<MenuScene*>(game.current), nullptr);
    EXPECT_EQ(game.pending, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpSources,
                         ::testing::Values(SourceCase{"EverythingInThePack", nullptr},
                                           SourceCase{"IconFromFolder", "valdrune.png"},
                                           SourceCase{"FontFromFolder", "fontanim.png"},
                                           SourceCase{"SoundFromFolder", "take.wav"},
                                           SourceCase{"BandFromFolder", "band.png"}),
                         [](const ::testing::TestParamInfo<SourceCase>& info) {
                             return std::string(info.param.name);
                         });

// What SFML says while the window is made reaches its error stream, but for the lines a player
// can do nothing about.
TEST(WindowNotices, PassesOnAllButTheIdleLines) {
    std::ostringstream shown;
    std::streambuf* const before = sf::err().rdbuf(shown.rdbuf());
    {
        WindowNotices notices;
        sf::err() << "Setting vertical sync not supported" << std::endl;
        sf::err() << "Failed to create an OpenGL context for this window" << std::endl;
        sf::err() << "The requested video mode is not available, switching to a valid mode"
                  << std::endl;
    }
    sf::err() << "after" << std::endl;
    sf::err().rdbuf(before);
    EXPECT_EQ(shown.str(), "Failed to create an OpenGL context for this window\nafter\n");
}

// Ends the loop after the given number of steps.
class StopAfter : public Controls {
  public:
    explicit StopAfter(int steps) : stepsLeft(steps) {}
    bool up() override { return false; }
    bool down() override { return false; }
    bool left() override { return false; }
    bool right() override { return false; }
    bool fire() override { return false; }
    bool escape() override { return false; }
    bool nextStep() override {
        if (--stepsLeft <= 0)
            Game::instance().quit = true;
        return true;
    }
    int stepsLeft;
};

// The window and its first frame come before the audio device, which opens off the loop's thread
// once that frame is shown, so that the first sound is as prompt as the others; the sounds init
// checked are handed to the buffers whole.
TEST(StartUpSound, TheAudioDeviceOpensOnceTheFirstFrameIsShown) {
    packtest::TempFolder folder;
    writeGameData(folder, startUpEntries(), {});
    setenv("ALSOFT_DRIVERS", "null", 0);
    Game& game = Game::instance();
    game.stream.setBaseName(folder / "data");
    ASSERT_TRUE(game.init());
    EXPECT_TRUE(game.window->isOpen());
    EXPECT_EQ(game.sound, nullptr);
    EXPECT_FALSE(game.soundOpened);

    delete game.controls;
    game.controls = new StopAfter(3);
    game.run();
    // A frame is on screen (a focus event on a busy display may add another), and the device
    // was opened meanwhile without a sound asked for.
    EXPECT_GE(game.presents, 1);
    EXPECT_TRUE(game.soundOpened);
    ASSERT_NE(game.sound, nullptr);
    ASSERT_TRUE(game.soundDevice);
    game.playSound(Move);
    for (int id = 0; id < soundCount; ++id) {
        WavSamples expected;
        ASSERT_TRUE(game.stream.open(asset::soundFile(id)));
        ASSERT_TRUE(readWav(game.stream, expected));
        EXPECT_EQ(game.sound->sampleCount(id), expected.samples.size()) << asset::soundFile(id);
        EXPECT_EQ(game.sound->sampleRate(id), expected.sampleRate) << asset::soundFile(id);
    }
}

} // namespace

namespace {

// The opening runs beside the loop only on the menu, and a new scene waits for it: the audio
// libraries swap std::rand's state while they open a device, and the play rolls from it.
TEST(StartUpSound, ANewSceneWaitsForTheSoundToOpen) {
    packtest::TempFolder folder;
    writeGameData(folder, startUpEntries(), {});
    setenv("ALSOFT_DRIVERS", "null", 0);
    Game& game = Game::instance();
    game.stream.setBaseName(folder / "data");
    ASSERT_TRUE(game.init());
    ASSERT_NE(dynamic_cast<MenuScene*>(game.current), nullptr);
    auto* next = new MenuScene;
    ASSERT_TRUE(next->init());

    std::srand(7);
    const int first = std::rand();
    std::srand(7);
    game.openSoundSoon();
    game.switchScene(next);
    EXPECT_TRUE(game.soundOpened) << "the scene switched while the sound was still opening";
    EXPECT_NE(game.sound, nullptr);
    EXPECT_EQ(std::rand(), first) << "the opening moved the rolls";
}

} // namespace

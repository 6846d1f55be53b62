#include "app/SoundModule.h"
#include "app/Game.h"
#include "app/QuietAudio.h"
#include "app/SoundOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace {

const std::string standIns = std::string(VALDRUNE_BUILD_DIR) + "/sound-stand-ins/";

struct BrokenModuleCase {
    const char* name;
    // The module file the game is given, in a folder of the test's own.
    std::string (*module)(const support::TempFolder& folder);
};

void PrintTo(const BrokenModuleCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenSoundModule : public ::testing::TestWithParam<BrokenModuleCase> {};

// Whatever is wrong with the module, the game says once that it has no sound, as without a
// device, and every sound after that is heard by the listeners but plays nowhere.
TEST_P(BrokenSoundModule, RunsSilentlyAfterTheNoSoundLine) {
    support::TempFolder folder;
    setenv("ALSOFT_DRIVERS", "null", 0);
    Game& game = Game::instance();
    game.soundModules = {GetParam().module(folder)};
    std::vector<int> heard;
    game.soundListener = [&heard](int id) { heard.push_back(id); };

    ::testing::internal::CaptureStderr();
    game.playSound(Move);
    game.playSound(Hit);
    game.openSound();
    const std::string err = ::testing::internal::GetCapturedStderr();
    game.soundListener = nullptr;

    EXPECT_EQ(err, std::string(noSoundMessage) + "\n");
    EXPECT_EQ(game.sound, nullptr);
    EXPECT_FALSE(game.soundDevice);
    EXPECT_EQ(heard, (std::vector<int>{Move, Hit}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSoundModule,
    ::testing::Values(BrokenModuleCase{"Missing",
                                       [](const support::TempFolder& folder) {
                                           return folder / soundModuleFileName;
                                       }},
                      BrokenModuleCase{"NotALibrary",
                                       [](const support::TempFolder& folder) {
                                           folder.write(soundModuleFileName,
                                                        "\x7f"
                                                        "ELF but nothing more");
                                           return folder / soundModuleFileName;
                                       }},
                      BrokenModuleCase{"WithoutTheFactory",
                                       [](const support::TempFolder&) {
                                           return standIns + "without-factory.so";
                                       }},
                      BrokenModuleCase{"OfAnotherVersion",
                                       [](const support::TempFolder&) {
                                           return standIns + "another-version.so";
                                       }},
                      // A bare name would send the loader searching the library path.
                      BrokenModuleCase{"NotAnAbsolutePath",
                                       [](const support::TempFolder&) {
                                           return std::string(soundModuleFileName);
                                       }}),
    [](const ::testing::TestParamInfo<BrokenModuleCase>& info) {
        return std::string(info.param.name);
    });

// The module of this build refuses another version of the interface, so a game and a module
// built apart never call into each other's classes.
TEST(SoundModule, RefusesAnotherVersion) {
    void* module = dlopen((std::string(VALDRUNE_BUILD_DIR) + "/" + soundModuleFileName).c_str(),
                          RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto factory =
        reinterpret_cast<SoundOutputFactory>(dlsym(module, soundOutputFactoryName));
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory(soundOutputVersion + 1), nullptr);
    EXPECT_EQ(factory(soundOutputVersion - 1), nullptr);
}

// Looked for beside the running program; the installed library folder only for a game where the
// install puts it, which a build's is not. Never the current folder nor anywhere a bare name would
// lead.
TEST(SoundModule, IsLookedForBesideTheProgramOfABuild) {
    EXPECT_EQ(soundModulePlaces(), std::vector<std::string>{std::string(VALDRUNE_BUILD_DIR) + "/" +
                                                            soundModuleFileName});
}

// An audio library that reseeds std::rand as the device opens leaves the game's rolls as its own
// seed makes them, so a seeded game plays alike with or without such a library.
TEST(SoundModule, OpeningItLeavesTheRollsAlone) {
    std::srand(77);
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i)
        expected.push_back(std::rand());

    Game& game = Game::instance();
    game.soundModules = {standIns + "reseeds.so"};
    std::srand(77);
    std::vector<int> drawn{std::rand(), std::rand()};
    ::testing::internal::CaptureStderr();
    game.openSound();
    ::testing::internal::GetCapturedStderr();
    drawn.push_back(std::rand());
    drawn.push_back(std::rand());
    EXPECT_EQ(drawn, expected);
    EXPECT_FALSE(game.soundDevice);
}

// The game of this build, beside its module, plays through it.
TEST(SoundModule, TheOneBesideTheProgramOpensTheDevice) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Game& game = Game::instance();
    ::testing::internal::CaptureStderr();
    game.openSound();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(game.sound, nullptr);
    EXPECT_TRUE(game.soundDevice);
    EXPECT_TRUE(game.sound->deviceOpen());
}

} // namespace

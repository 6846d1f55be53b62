/*
 * Checks which of six channels a request to playSound lands on, using the game's own sound module
 * fed with generated silence. The game is one shared instance, so the fixture loads two seconds of
 * silence under every id and hooks a listener before each test, then stops the channels and
 * unhooks it afterwards. The tests play ids and read the result back per channel.
 */
#include "app/Game.h"
#include "app/SoundId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Silent output that still plays in real time, so channels reach the Playing status. Set before
// the Game (and with it OpenAL) exists; a driver chosen by whoever runs the tests wins.
Game& silentGame() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Game& game = Game::instance();
    game.openSound();
    return game;
}

std::vector<std::int16_t> silence(std::size_t samples) {
    return std::vector<std::int16_t>(samples, 0);
}

class SoundChannels : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(game.sound, nullptr) << "no sound module beside the test";
        ASSERT_TRUE(game.soundDevice);
        // One channel at 22050 samples a second makes this 44100 samples, long enough that no
        // channel ends while a test fills the others.
        const auto twoSeconds = silence(2 * 22050);
        for (int id = 0; id < soundCount; ++id)
            ASSERT_TRUE(game.sound->load(id, twoSeconds.data(), twoSeconds.size(), 1, 22050));
        game.soundListener = [this](int id) { requests.push_back(id); };
    }
    void TearDown() override {
        // This runs even when an assertion in SetUp failed, so the sound may be null here.
        if (game.sound)
            game.sound->stopAll();
        // The listener holds a pointer to this fixture, which the game outlives.
        game.soundListener = nullptr;
    }
    int soundOn(int channel) const { return game.sound->soundOn(channel); }
    bool playing(int channel) const { return game.sound->playing(channel); }

    Game& game = silentGame();
    std::vector<int> requests;
};

TEST_F(SoundChannels, SixPlayAtOnceAndTheSeventhIsDropped) {
    for (int id = 0; id < 7; ++id)
        game.playSound(id);

    for (int channel = 0; channel < 6; ++channel) {
        EXPECT_TRUE(playing(channel)) << "channel " << channel;
        EXPECT_EQ(soundOn(channel), channel) << "channel " << channel;
        EXPECT_EQ(game.sound->volume(channel), 100.f);
    }
    // The listener hears every request, even the dropped one.
    EXPECT_EQ(requests, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(SoundChannels, FinishedChannelTwoIsReusedBeforeTheFreeOnesAfterIt) {
    // 64 samples last about 3 ms; the next SetUp loads the long silence under Move again.
    const auto blip = silence(64);
    ASSERT_TRUE(game.sound->load(SoundId::Move, blip.data(), blip.size(), 1, 22050));
    game.playSound(SoundId::Hit);
    game.playSound(SoundId::Hit);
    game.playSound(SoundId::Move);
    ASSERT_EQ(soundOn(2), SoundId::Move);
    // Gives up after 200 waits of 10 ms, so a sound that never ends fails the test instead of
    // hanging it.
    for (int wait = 0; wait < 200 && playing(2); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(playing(2)) << "the short sound never finished";

    game.playSound(SoundId::Take);

    EXPECT_TRUE(playing(2));
    EXPECT_EQ(soundOn(2), SoundId::Take);
    for (int channel = 3; channel < 6; ++channel)
        EXPECT_EQ(soundOn(channel), -1) << "channel " << channel;
}

TEST_F(SoundChannels, UnknownIdentifiersAreIgnored) {
    // The two ids just outside the valid range of 0 to soundCount - 1; the listener still hears
    // both.
    game.playSound(-1);
    game.playSound(soundCount);
    for (int channel = 0; channel < 6; ++channel)
        EXPECT_EQ(soundOn(channel), -1) << "channel " << channel;
    EXPECT_EQ(requests, (std::vector<int>{-1, soundCount}));
}

} // namespace

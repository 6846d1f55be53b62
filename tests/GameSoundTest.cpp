#include "app/Game.h"
#include "app/SoundId.h"

#include <gtest/gtest.h>

#include <chrono>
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

std::vector<sf::Int16> silence(std::size_t samples) {
    return std::vector<sf::Int16>(samples, 0);
}

class SoundChannels : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto twoSeconds = silence(2 * 22050);
        for (sf::SoundBuffer& buffer : game.sound->buffers)
            ASSERT_TRUE(buffer.loadFromSamples(twoSeconds.data(), twoSeconds.size(), 1, 22050));
        game.soundListener = [this](int id) { requests.push_back(id); };
    }
    void TearDown() override {
        for (sf::Sound& channel : game.sound->channels)
            channel.stop();
        game.soundListener = nullptr;
    }
    const sf::SoundBuffer* bufferOn(int channel) const {
        return game.sound->channels[static_cast<std::size_t>(channel)].getBuffer();
    }
    bool playing(int channel) const {
        return game.sound->channels[static_cast<std::size_t>(channel)].getStatus() ==
               sf::Sound::Playing;
    }

    Game& game = silentGame();
    std::vector<int> requests;
};

TEST_F(SoundChannels, SixPlayAtOnceAndTheSeventhIsDropped) {
    for (int id = 0; id < 7; ++id)
        game.playSound(id);

    for (int channel = 0; channel < 6; ++channel) {
        EXPECT_TRUE(playing(channel)) << "channel " << channel;
        EXPECT_EQ(bufferOn(channel), &game.sound->buffers[static_cast<std::size_t>(channel)])
            << "channel " << channel;
        EXPECT_EQ(game.sound->channels[static_cast<std::size_t>(channel)].getVolume(), 100.f);
    }
    // The listener hears every request, even the dropped one.
    EXPECT_EQ(requests, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(SoundChannels, FinishedChannelTwoIsReusedBeforeTheFreeOnesAfterIt) {
    const auto blip = silence(64);
    sf::SoundBuffer shortBuffer;
    ASSERT_TRUE(shortBuffer.loadFromSamples(blip.data(), blip.size(), 1, 22050));
    game.playSound(Hit);
    game.playSound(Hit);
    game.sound->channels[2].setBuffer(shortBuffer);
    game.sound->channels[2].play();
    for (int wait = 0; wait < 200 && playing(2); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(playing(2)) << "the short sound never finished";

    game.playSound(Take);

    EXPECT_TRUE(playing(2));
    EXPECT_EQ(bufferOn(2), &game.sound->buffers[Take]);
    for (int channel = 3; channel < 6; ++channel)
        EXPECT_EQ(bufferOn(channel), nullptr) << "channel " << channel;
    game.sound->channels[2].resetBuffer();
}

TEST_F(SoundChannels, UnknownIdentifiersAreIgnored) {
    game.playSound(-1);
    game.playSound(soundCount);
    for (int channel = 0; channel < 6; ++channel)
        EXPECT_EQ(bufferOn(channel), nullptr) << "channel " << channel;
    EXPECT_EQ(requests, (std::vector<int>{-1, soundCount}));
}

} // namespace

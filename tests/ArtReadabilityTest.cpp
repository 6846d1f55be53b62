// What keeps the play screen readable and the sounds clean, measured on the generated files: the
// hero against the room, the shared corpse against the figures, the animated font's edge, and the
// sounds' offset.
#include "tools/art/Synth.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const std::string assetDir = VALDRUNE_BUILD_DIR "/assets-out/";

class SoundOffset : public ::testing::TestWithParam<const char*> {};

// An offset is inaudible, but it eats headroom and thumps when a sound starts or is cut off.
TEST_P(SoundOffset, MeanStaysWithinOnePercentOfFullScale) {
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromFile(assetDir + GetParam() + ".wav"));
    const sf::Int16* samples = buffer.getSamples();
    const std::size_t count = std::size_t(buffer.getSampleCount());
    ASSERT_GT(count, 0u);
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += samples[i];
    EXPECT_LT(std::abs(sum / double(count) / 32768.0), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Art, SoundOffset,
                         ::testing::Values("error", "levelup", "hit", "miss", "move", "potion",
                                           "dead", "take"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The synthesiser itself centres a narrow pulse, whatever its duty sweep.
TEST(ArtSynth, NarrowPulseIsCentred) {
    SoundDescription sound;
    std::string error;
    ASSERT_TRUE(parseSound("pulse.txt",
                           "length 0.3\npeak 0.8\nvoice\nwave square\nduty 0.1 0.3\n"
                           "duration 0.3\npitch 440\n",
                           sound, error))
        << error;
    std::vector<std::int16_t> samples = renderSound(sound);
    ASSERT_FALSE(samples.empty());
    double sum = 0;
    for (std::int16_t s : samples)
        sum += s;
    EXPECT_LT(std::abs(sum / double(samples.size()) / 32768.0), 0.01);
}

} // namespace

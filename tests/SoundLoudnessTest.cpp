// How loud the generated sounds are to a listener, metered with libebur128 (EBU R 128) on the built
// files: the eight sit at one loudness with the footstep a little below, and a landed blow carries
// a low body under its crack.
#include <SFML/Audio/SoundBuffer.hpp>
#include <ebur128.h>
#include <gtest/gtest.h>

#include "data/AssetNames.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string assetDir = VALDRUNE_BUILD_DIR "/assets-out/";

std::vector<sf::Int16> samplesOf(const std::string& stem, unsigned& rate) {
    sf::SoundBuffer buffer;
    EXPECT_TRUE(buffer.loadFromFile(assetDir + stem + ".wav")) << stem;
    EXPECT_EQ(buffer.getChannelCount(), 1u) << stem;
    rate = buffer.getSampleRate();
    return {buffer.getSamples(), buffer.getSamples() + buffer.getSampleCount()};
}

// The loudest 400 ms of the sound (its maximum momentary loudness, in LUFS), the measure that
// suits effects shorter than the meter's gating blocks; a shorter sound is heard within silence.
double loudestMoment(std::vector<sf::Int16> samples, unsigned rate) {
    ebur128_state* meter = ebur128_init(1, rate, EBUR128_MODE_M);
    if (meter == nullptr)
        return -HUGE_VAL;
    samples.resize(std::max<std::size_t>(samples.size(), rate * 4 / 10), 0);
    const std::size_t window = rate * 4 / 10, hop = rate / 100;
    double loudest = -HUGE_VAL;
    for (std::size_t at = 0; at < samples.size(); at += hop) {
        const std::size_t n = std::min(hop, samples.size() - at);
        ebur128_add_frames_short(meter, samples.data() + at, n);
        double momentary = 0;
        if (at + n >= window && ebur128_loudness_momentary(meter, &momentary) == EBUR128_SUCCESS)
            loudest = std::max(loudest, momentary);
    }
    ebur128_destroy(&meter);
    return loudest;
}

const std::map<std::string, double>& loudness() {
    static const std::map<std::string, double> measured = [] {
        std::map<std::string, double> found;
        for (const char* stem : asset::soundStems) {
            unsigned rate = 0;
            const std::vector<sf::Int16> samples = samplesOf(stem, rate);
            found[stem] = samples.empty() ? -HUGE_VAL : loudestMoment(samples, rate);
        }
        return found;
    }();
    return measured;
}

std::string table() {
    std::string text;
    for (const auto& [stem, lufs] : loudness())
        text += " " + stem + " " + std::to_string(lufs);
    return text;
}

// Within three loudness units of one another and loud enough to feel under the game's headroom
// (each sound peaks near a third of full scale); the footstep, heard at every step, sits two to six
// units below the quietest of the others.
TEST(SoundLoudness, TheSoundsShareOneLoudnessWithTheFootstepALittleBelow) {
    ASSERT_EQ(loudness().size(), std::size(asset::soundStems));
    double quietest = HUGE_VAL, loudest = -HUGE_VAL;
    for (const auto& [stem, lufs] : loudness())
        if (stem != "move") {
            quietest = std::min(quietest, lufs);
            loudest = std::max(loudest, lufs);
        }
    EXPECT_LE(loudest - quietest, 3.0) << table();
    EXPECT_GE(quietest, -19.0) << table();
    const double step = loudness().at(std::string("move"));
    EXPECT_LE(step, quietest - 2.0) << table();
    EXPECT_GE(step, quietest - 6.0) << table();
}

// The share of a sound's energy below 250 Hz, through a second-order Butterworth low-pass.
double lowShare(const std::vector<sf::Int16>& samples, unsigned rate) {
    const double w = std::tan(3.14159265358979 * 250.0 / rate), q = std::sqrt(0.5);
    const double n = 1.0 / (1.0 + w / q + w * w);
    const double b0 = w * w * n, b1 = 2 * b0, b2 = b0;
    const double a1 = 2 * (w * w - 1) * n, a2 = (1 - w / q + w * w) * n;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, low = 0, all = 0;
    for (sf::Int16 s : samples) {
        const double x = s, y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        low += y * y;
        all += x * x;
    }
    return all > 0 ? low / all : 0;
}

// A strike is felt as much as heard: most of its energy is a low thump under the crack (the
// thinner blow before it had about half).
TEST(SoundLoudness, ALandedBlowHasALowBody) {
    unsigned rate = 0;
    const std::vector<sf::Int16> samples = samplesOf("hit", rate);
    ASSERT_FALSE(samples.empty());
    EXPECT_GE(lowShare(samples, rate), 0.7);
}

} // namespace

// The input is a sound file, as the game finds it in data.pak or data/. The reader either refuses
// it or delivers samples the sound buffer can take: one or two channels, a sample rate, whole
// frames, no more samples than the cap or than the input holds bytes for; reading it through a
// stream gives the same.

#include "FuzzSupport.h"

#include "data/WavReader.h"

#include <SFML/System/MemoryInputStream.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WavSamples sound;
    const bool decoded = decodeWav(data, size, sound);

    WavSamples streamed;
    sf::MemoryInputStream stream;
    stream.open(data, size);
    FUZZ_CHECK(readWav(stream, streamed) == decoded);
    if (!decoded) {
        FUZZ_CHECK(sound.samples.empty());
        return 0;
    }
    FUZZ_CHECK(sound.channelCount == 1 || sound.channelCount == 2);
    FUZZ_CHECK(sound.sampleRate > 0);
    FUZZ_CHECK(!sound.samples.empty() && sound.samples.size() % sound.channelCount == 0);
    FUZZ_CHECK(sound.samples.size() <= soundSampleLimit);
    // The RIFF and WAVE tags, the format chunk and the data chunk's header come first.
    FUZZ_CHECK(sound.samples.size() * 2 + 44 <= size);
    FUZZ_CHECK(streamed.samples == sound.samples && streamed.channelCount == sound.channelCount &&
               streamed.sampleRate == sound.sampleRate);
    return 0;
}

#include "app/SoundCheck.h"

#include "data/AssetNames.h"

#include <system_error>

namespace {

// What SoundBuffer::loadFromSamples refuses, checked before the window so that a sound it would
// not take still ends the start with the failure message.
bool acceptableSamples(const WavSamples& sound) {
    return !sound.samples.empty() && sound.channelCount > 0 && sound.sampleRate > 0;
}

} // namespace

SoundCheck::SoundCheck(const std::string& baseName, std::array<WavSamples, soundCount>& samples)
    : stream(baseName), samples(samples) {
    try {
        worker = std::thread(&SoundCheck::run, this);
    } catch (const std::system_error&) {
        run();
    }
}

SoundCheck::~SoundCheck() {
    if (worker.joinable())
        worker.join();
}

bool SoundCheck::finish() {
    if (worker.joinable())
        worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return good;
}

void SoundCheck::run() noexcept {
    try {
        // Decoded with our own bounded reader (SFML's decoders size their buffers from a
        // header's claim), and kept until the first sound hands them to the sound module.
        for (int id = 0; id < soundCount; ++id) {
            WavSamples& decoded = samples[static_cast<std::size_t>(id)];
            if (!stream.open(asset::soundFile(id)) || !readWav(stream, decoded) ||
                !acceptableSamples(decoded))
                return;
        }
        good = true;
    } catch (...) {
        failure = std::current_exception();
    }
}

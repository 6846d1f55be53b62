#include "app/SoundBank.h"

#include <SFML/System/Err.hpp>

#include <dlfcn.h>

namespace {

bool knownSound(int id) {
    return id >= 0 && id < soundCount;
}

bool knownChannel(int channel) {
    return channel >= 0 && channel < soundChannelCount;
}

} // namespace

// The sound objects are made by the members' initialisers; the first of them opens the device.
SoundBank::SoundBank() : device(audioDeviceOpen()) {}

SoundBank::~SoundBank() {
    // Without a device each sound object would complain as it goes.
    if (!device)
        sf::err().rdbuf(nullptr);
}

bool SoundBank::load(int id, const std::int16_t* samples, std::size_t count, unsigned channelCount,
                     unsigned sampleRate) {
    if (!device || !knownSound(id))
        return false;
    return buffers[static_cast<std::size_t>(id)].loadFromSamples(samples, count, channelCount,
                                                                 sampleRate);
}

void SoundBank::play(int id) {
    if (!device || !knownSound(id))
        return;
    for (sf::Sound& channel : channels) {
        if (channel.getStatus() != sf::Sound::Playing) {
            channel.setBuffer(buffers[static_cast<std::size_t>(id)]);
            channel.setVolume(100.f);
            channel.play();
            return;
        }
    }
    // Every channel busy: the request is dropped, nothing is cut short.
}

void SoundBank::stopAll() {
    for (sf::Sound& channel : channels) {
        channel.stop();
        channel.resetBuffer();
    }
}

int SoundBank::soundOn(int channel) const {
    if (!knownChannel(channel))
        return -1;
    const sf::SoundBuffer* buffer = channels[static_cast<std::size_t>(channel)].getBuffer();
    for (std::size_t id = 0; id < buffers.size(); ++id)
        if (buffer == &buffers[id])
            return static_cast<int>(id);
    return -1;
}

bool SoundBank::playing(int channel) const {
    return knownChannel(channel) &&
           channels[static_cast<std::size_t>(channel)].getStatus() == sf::Sound::Playing;
}

float SoundBank::volume(int channel) const {
    return knownChannel(channel) ? channels[static_cast<std::size_t>(channel)].getVolume() : 0.f;
}

std::size_t SoundBank::sampleCount(int id) const {
    return knownSound(id)
               ? static_cast<std::size_t>(buffers[static_cast<std::size_t>(id)].getSampleCount())
               : 0;
}

unsigned SoundBank::sampleRate(int id) const {
    return knownSound(id) ? buffers[static_cast<std::size_t>(id)].getSampleRate() : 0;
}

bool audioDeviceOpen() {
    // Looked up in the OpenAL library SFML loaded with this module (a lookup from here searches
    // the module's own dependencies), so the module needs no OpenAL headers.
    using CurrentContext = void* (*)();
    const auto currentContext =
        reinterpret_cast<CurrentContext>(dlsym(RTLD_DEFAULT, "alcGetCurrentContext"));
    return currentContext && currentContext() != nullptr;
}

// The bank lives in the module until the process ends: made at the first call, after the audio
// libraries' own state, so that it goes before them at exit.
extern "C" __attribute__((visibility("default"))) SoundOutput* valdruneSoundOutput(int version) {
    if (version != soundOutputVersion)
        return nullptr;
    static SoundBank bank;
    return &bank;
}

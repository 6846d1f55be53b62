#pragma once

#include "app/SoundId.h"
#include "app/SoundOutput.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <array>

// The sound buffers, one per SoundId, and the six channels that play them, inside the sound module.
// Making it opens the audio device. The channels are declared after the buffers so that each goes
// before the buffer it plays.
class SoundBank final : public SoundOutput {
  public:
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    bool deviceOpen() const override { return device; }
    bool load(int id, const std::int16_t* samples, std::size_t count, unsigned channelCount,
              unsigned sampleRate) override;
    void play(int id) override;
    void stopAll() override;
    int soundOn(int channel) const override;
    bool playing(int channel) const override;
    float volume(int channel) const override;
    std::size_t sampleCount(int id) const override;
    unsigned sampleRate(int id) const override;

    std::array<sf::SoundBuffer, soundCount> buffers; // indexed by SoundId
    std::array<sf::Sound, soundChannelCount> channels;

  private:
    bool device = false;
};

// True when the audio library has a device and a context to play through. SFML opens the device
// with its first sound object but does not tell whether that worked.
bool audioDeviceOpen();

#pragma once

#include <cstddef>
#include <cstdint>

// How many sounds can play at once.
constexpr int soundChannelCount = 6;

// What the game plays its sounds through. The sound module, the only part of the game that links
// the audio libraries, makes it; the game opens that module with its first sound, so a start
// never pays for loading them.
class SoundOutput {
  public:
    // True when the audio device opened; without one nothing is loaded or played.
    virtual bool deviceOpen() const = 0;
    // Fills sound id's buffer with interleaved 16-bit samples; false when it is refused.
    virtual bool load(int id, const std::int16_t* samples, std::size_t count, unsigned channelCount,
                      unsigned sampleRate) = 0;
    // Plays sound id on the first free channel; dropped when every channel is busy.
    virtual void play(int id) = 0;
    // Stops every channel and takes its sound off.
    virtual void stopAll() = 0;

    // What a channel holds: the id of its sound (-1 for none), whether it plays, its volume.
    virtual int soundOn(int channel) const = 0;
    virtual bool playing(int channel) const = 0;
    virtual float volume(int channel) const = 0;
    // What sound id's buffer holds.
    virtual std::size_t sampleCount(int id) const = 0;
    virtual unsigned sampleRate(int id) const = 0;

  protected:
    // The module owns it for the whole run: the audio libraries' own state must outlive it.
    ~SoundOutput() = default;
};

// Raised whenever SoundOutput or the factory changes: a module built from other sources refuses
// the game's number, and the game then runs as it would without a device.
constexpr int soundOutputVersion = 1;

// The one symbol the module exports: its output, or null when the version is not its own.
extern "C" {
using SoundOutputFactory = SoundOutput* (*)(int version);
}
constexpr const char* soundOutputFactoryName = "valdruneSoundOutput";
// The module's file name, beside the game or in its installed library folder.
constexpr const char* soundModuleFileName = "valdrune-sound.so";

#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SourceFile;

// One voice of a sound: a waveform with its pitch, envelope and filters over a stretch of time.
struct Voice {
    enum class Wave { Square, Triangle, Saw, Sine, Noise };
    Wave wave = Wave::Square;
    double start = 0.0;                        // seconds from the start of the sound
    double duration = 0.1;                     // seconds
    double pitchFrom = 440.0, pitchTo = 440.0; // Hz, swept exponentially; noise: its rate
    double dutyFrom = 0.5, dutyTo = 0.5;       // square only; any duty is centred on zero
    double volume = 0.5;
    double attack = 0.002;        // seconds of linear rise
    double decay = 0.0;           // seconds for the level to fall by e toward sustain; 0 = no fall
    double sustain = 1.0;         // level the decay falls toward
    double release = 0.01;        // seconds of linear fall at the end
    double arpeggioStep = 0.0;    // seconds per arpeggio note; 0 = none
    std::vector<double> arpeggio; // semitone offsets, played in turn
    double vibratoRate = 0.0, vibratoDepth = 0.0; // Hz, fraction of the pitch
    double lowpassFrom = 0.0, lowpassTo = 0.0;    // Hz, 0 = off
    double highpassFrom = 0.0, highpassTo = 0.0;  // Hz, 0 = off
    int seed = 1;                                 // noise only
};

// A sound description: its length, peak level and voices.
struct SoundDescription {
    double length = 0.5; // seconds; every sound fades out over its last few milliseconds
    double peak = 0.7;   // the loudest sample, as a fraction of full scale (below 1)
    std::vector<Voice> voices;
};

// Parses a sound description:
//
//   length 0.3          peak 0.6
//   voice               starts a voice; the keys below belong to the latest voice
//   wave square|triangle|saw|sine|noise     start S     duration S
//   pitch F [F2]        duty D [D2]         volume V
//   attack S   decay S   sustain L   release S
//   arpeggio STEP SEMITONES...   vibrato RATE DEPTH   lowpass F [F2]   highpass F [F2]   seed N
//
// False with "file:line: ..." in error on an unknown key, a bad number, a value out of range,
// or a voice that does not fit within the length.
bool parseSound(const SourceFile& source, SoundDescription& sound, std::string& error);

constexpr int soundRate = 44100;

// Renders the sound as 16-bit mono samples, scaled so the loudest sample is the description's peak.
std::vector<std::int16_t> renderSound(const SoundDescription& sound);
// A canonical 16-bit PCM mono WAV file of the samples.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int rate);

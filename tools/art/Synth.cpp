/*
 * Turns the text description of a sound into 16-bit samples and packs samples as a WAV file.
 * SoundParser reads the description line by line, checking ranges as it goes and the fit of the
 * voices once the whole source is read. renderSound then has one VoiceRenderer per voice add its
 * samples to a shared buffer of doubles, fades the ends and scales the mix to the wanted peak.
 * encodeWav writes the header and the samples lowest byte first.
 */
#include "tools/art/Synth.h"

#include "tools/art/Source.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const double pi = 3.14159265358979323846;

class SoundParser {
  public:
    SoundParser(const SourceFile& source, SoundDescription& out, std::string& error)
        : walk(source, error), words(walk.words()), sound(out) {}

    bool run() {
        // Runs parallel to sound.voices and keeps the line of each 'voice', so the fit check after
        // the loop can point there instead of at the last line.
        std::vector<int> voiceLines;
        while (walk.nextWords()) {
            if (words[0] == "voice") {
                if (!walk.arguments(0))
                    return false;
                sound.voices.emplace_back();
                voiceLines.push_back(walk.line());
            } else if (words[0] == "length") {
                if (!single(sound.length, 0.01, 1.4))
                    return false;
            } else if (words[0] == "peak") {
                if (!single(sound.peak, 0.05, 0.95))
                    return false;
            } else if (sound.voices.empty()) {
                // 'length' and 'peak' are tested earlier in the chain, so they may stand anywhere,
                // even among a voice's keys. Everything else needs a voice to belong to.
                return fail("'" + words[0] + "' before the first 'voice'");
            } else if (!voiceKey(sound.voices.back())) {
                return false;
            }
        }
        // nextWords also returns false on an unclosed quote; its message must not be replaced by
        // "no voice".
        if (walk.failed())
            return false;
        if (sound.voices.empty())
            return fail("no voice");
        // The fit can only be judged now, because 'length', 'start' and 'duration' may come in any
        // order.
        for (std::size_t i = 0; i < sound.voices.size(); ++i) {
            const Voice& v = sound.voices[i];
            // The small tolerance absorbs rounding: a start of 0.2 and a duration of 0.1 add up to
            // slightly more than 0.3 in doubles, yet must fit a length of 0.3.
            if (v.start + v.duration > sound.length + 1e-9)
                return walk.failAt(voiceLines[i], "voice ends after the sound's length");
        }
        return true;
    }

  private:
    bool fail(const std::string& message) { return walk.fail(message); }

    bool number(std::size_t index, double& value, double low, double high) {
        if (!walk.number(index, value))
            return false;
        if (value < low || value > high)
            return fail("'" + words[0] + "' must be between " + trimmed(low) + " and " +
                        trimmed(high));
        return true;
    }

    static std::string trimmed(double v) {
        char text[32];
        // %g drops trailing zeros, so a limit reads 0.95 and not 0.950000.
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    // One or two numbers: a constant or a sweep.
    bool range(double& from, double& to, double low, double high) {
        if (words.size() != 2 && words.size() != 3)
            return fail("'" + words[0] + "' takes one value or a start and an end");
        if (!number(1, from, low, high))
            return false;
        // With one value both ends are equal and the sweep stays flat. Setting the end here also
        // replaces one left by an earlier line with the same key.
        to = from;
        return words.size() == 2 || number(2, to, low, high);
    }

    bool single(double& value, double low, double high) {
        return walk.arguments(1) && number(1, value, low, high);
    }

    // Looks the key up in the two tables first, then tries the keys with a syntax of their own. A
    // key given twice for a voice overwrites its earlier value.
    bool voiceKey(Voice& v) {
        const std::string& key = words[0];
        for (const SingleKey& one : singleKeys)
            if (key == one.key)
                return single(v.*one.value, one.low, one.high);
        for (const RangeKey& swept : rangeKeys)
            if (key == swept.key)
                return range(v.*swept.from, v.*swept.to, swept.low, swept.high);
        if (key == "wave")
            return waveKey(v);
        if (key == "vibrato")
            return words.size() == 3
                       ? number(1, v.vibratoRate, 0, 100) && number(2, v.vibratoDepth, 0, 0.5)
                       : fail("vibrato takes a rate and a depth");
        if (key == "seed")
            return seedKey(v);
        if (key == "arpeggio")
            return arpeggioKey(v);
        return fail("unknown key '" + key + "'");
    }

    // The keys of one value, and of a constant or a sweep, with their ranges.
    struct SingleKey {
        const char* key;
        // A pointer to member lets one loop store into whichever field of the voice the key names.
        double Voice::*value;
        double low, high;
    };
    struct RangeKey {
        const char* key;
        double Voice::*from;
        double Voice::*to;
        double low, high;
    };
    // Times may go up to 1.5 although a sound's length stops at 1.4; the fit check in run is what
    // holds a voice inside its sound.
    static constexpr SingleKey singleKeys[] = {
        {"start", &Voice::start, 0, 1.5},     {"duration", &Voice::duration, 0.001, 1.5},
        {"volume", &Voice::volume, 0, 1},     {"attack", &Voice::attack, 0, 1.5},
        {"decay", &Voice::decay, 0, 10},      {"sustain", &Voice::sustain, 0, 1},
        {"release", &Voice::release, 0, 1.5},
    };
    // The filter limits start at 20, so a filter that is written is on; the 0 that means off comes
    // only from the defaults in Voice.
    static constexpr RangeKey rangeKeys[] = {
        {"pitch", &Voice::pitchFrom, &Voice::pitchTo, 20, 20000},
        {"duty", &Voice::dutyFrom, &Voice::dutyTo, 0.05, 0.95},
        {"lowpass", &Voice::lowpassFrom, &Voice::lowpassTo, 20, 20000},
        {"highpass", &Voice::highpassFrom, &Voice::highpassTo, 20, 20000},
    };

    bool waveKey(Voice& v) {
        static const std::map<std::string, Voice::Wave> waves = {
            {"square", Voice::Wave::Square},
            {"triangle", Voice::Wave::Triangle},
            {"saw", Voice::Wave::Saw},
            {"sine", Voice::Wave::Sine},
            {"noise", Voice::Wave::Noise}};
        // A wrong number of words is treated like an unknown name, so both get the message that
        // lists the waves.
        auto found = words.size() == 2 ? waves.find(words[1]) : waves.end();
        if (found == waves.end())
            return fail("wave must be square, triangle, saw, sine or noise");
        v.wave = found->second;
        return true;
    }

    bool seedKey(Voice& v) {
        int seed = 0;
        if (!walk.arguments(1) || !walk.number(1, seed))
            return false;
        v.seed = seed;
        return true;
    }

    bool arpeggioKey(Voice& v) {
        if (words.size() < 3)
            return fail("arpeggio takes a step time and at least one semitone offset");
        if (!number(1, v.arpeggioStep, 0.005, 1.5))
            return false;
        // A second 'arpeggio' line replaces the offsets of the first instead of adding to them.
        v.arpeggio.clear();
        for (std::size_t i = 2; i < words.size(); ++i) {
            double semitones;
            if (!number(i, semitones, -48, 48))
                return false;
            v.arpeggio.push_back(semitones);
        }
        return true;
    }

    // Must stay declared before words: members are initialised in declaration order, and words
    // binds to the list inside walk. That list is refilled in place, so words follows the walker
    // from line to line.
    SourceWalker walk;
    const std::vector<std::string>& words; // the current line's
    SoundDescription& sound;
};

// One-pole filter coefficient for a cutoff in Hz.
double onePole(double cutoff) {
    // The share of the distance to a new input that the filter covers in one sample, between 0 and
    // 1. A cutoff of 1000 Hz gives about 0.133.
    return 1.0 - std::exp(-2.0 * pi * cutoff / soundRate);
}

// Goes from one end to the other as t runs from 0 to 1. From 440 to 880, t = 0.5 gives about 622,
// half an octave up, where a straight line would give 660. The straight line is kept for ends at
// or below zero, where the ratio has no use.
double sweep(double from, double to, double t) {
    if (from <= 0 || to <= 0)
        return from + (to - from) * t;
    return from * std::pow(to / from, t); // exponential: even steps to the ear
}

// One voice rendered sample by sample into the mix: its oscillator and filters keep their state
// from one sample to the next.
class VoiceRenderer {
  public:
    // The unsigned product wraps, so neighbouring seeds start far apart and a negative seed works
    // too. The same seed gives the same noise in each run. The voice is held by reference, and the
    // phase and filter states are not reset, so a renderer serves one pass over one voice.
    explicit VoiceRenderer(const Voice& voice)
        : v(voice), noise(std::uint32_t(voice.seed) * 2654435761u + 12345u) {}

    void mixInto(std::vector<double>& mix) {
        int first = int(std::lround(v.start * soundRate));
        int count = int(std::lround(v.duration * soundRate));
        // The start and the duration are rounded separately and can together reach a sample past
        // the buffer, hence the second condition.
        for (int n = 0; n < count && first + n < int(mix.size()); ++n) {
            double t = double(n) / soundRate;
            // Exactly 1 at the last sample, so sweeps reach their end value. A voice of one sample
            // would divide by zero and stays at 0.
            double along = count > 1 ? double(n) / (count - 1) : 0.0;
            double before = phase;
            // The phase counts cycles: at 441 Hz it grows by 0.01 a sample and wraps after 100.
            // Adding up steps, instead of computing the phase from t, keeps the wave unbroken
            // while the pitch moves. floor also removes several whole cycles at once, which high
            // pitches can add.
            phase += pitchAt(t, along) / soundRate;
            phase -= std::floor(phase);
            double sample = filtered(oscillator(n, before, along), along);
            mix[first + n] += sample * level(t) * v.volume;
        }
    }

  private:
    // The swept pitch, stepped by the arpeggio and wobbled by the vibrato.
    double pitchAt(double t, double along) const {
        double pitch = sweep(v.pitchFrom, v.pitchTo, along);
        if (v.arpeggioStep > 0 && !v.arpeggio.empty()) {
            // With a step of 0.05 and three offsets, t = 0.12 plays the third and t = 0.16 the
            // first again. An offset of 12 doubles the pitch.
            std::size_t note = std::size_t(t / v.arpeggioStep) % v.arpeggio.size();
            pitch *= std::pow(2.0, v.arpeggio[note] / 12.0);
        }
        if (v.vibratoRate > 0)
            pitch *= 1.0 + v.vibratoDepth * std::sin(2.0 * pi * v.vibratoRate * t);
        return pitch;
    }

    // The wave at the current phase; before is the phase of the sample before.
    double oscillator(int n, double before, double along) {
        switch (v.wave) {
        case Voice::Wave::Square: {
            // A pulse narrower than half its period sits off centre by 2 * duty - 1; centring it
            // keeps the sound's mean at zero (an offset is inaudible but eats headroom and thumps
            // when the sound starts and stops).
            const double duty = sweep(v.dutyFrom, v.dutyTo, along);
            // With a duty of 0.25 the levels become 1.5 for a quarter of the period and -0.5 for
            // the rest, which average to zero.
            return (phase < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
        }
        case Voice::Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Voice::Wave::Saw:
            return 2.0 * phase - 1.0;
        case Voice::Wave::Sine:
            return std::sin(2.0 * pi * phase);
        case Voice::Wave::Noise:
            // The phase falls below its previous value when it wraps. The first sample draws a
            // level as well, since held would otherwise stay 0 for the first period.
            if (phase < before || n == 0) { // a new random level at every period of the rate
                noise = noise * 1664525u + 1013904223u;
                // Uses the upper 24 bits, because the low bits of such a generator repeat quickly.
                // Dividing by 2^23 and subtracting 1 gives -1 up to just under 1.
                held = double(noise >> 8) / double(1u << 23) - 1.0;
            }
            return held;
        }
        return 0.0;
    }

    // The low-pass comes first and the high-pass works on its output.
    double filtered(double sample, double along) {
        if (v.lowpassFrom > 0) {
            low += onePole(sweep(v.lowpassFrom, v.lowpassTo, along)) * (sample - low);
            sample = low;
        }
        if (v.highpassFrom > 0) {
            double a = 1.0 - onePole(sweep(v.highpassFrom, v.highpassTo, along));
            // Only the change from the last input is added, so under a steady input the state
            // shrinks by the factor a each sample. highInput must be updated after this line, not
            // before.
            highState = a * (highState + sample - highInput);
            highInput = sample;
            sample = highState;
        }
        return sample;
    }

    // The envelope at t seconds into the voice: attack, decay toward the sustain, release.
    double level(double t) const {
        double level = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
        // With a sustain of 0.5 the level is 0.5 + 0.5 * 0.368, about 0.68, one decay time after
        // the attack.
        if (v.decay > 0 && t > v.attack)
            level *= v.sustain + (1.0 - v.sustain) * std::exp(-(t - v.attack) / v.decay);
        double left = v.duration - t;
        // The release multiplies the level reached so far, so it starts without a jump even when
        // it overlaps the attack or the decay.
        if (v.release > 0 && left < v.release)
            level *= std::max(0.0, left / v.release);
        return level;
    }

    const Voice& v;
    double phase = 0.0, low = 0.0, highState = 0.0, highInput = 0.0, held = 0.0;
    std::uint32_t noise;
};

// 44100 in four bytes comes out as 68, 172, 0, 0.
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

} // namespace

bool parseSound(const SourceFile& source, SoundDescription& sound, std::string& error) {
    // Clears voices and values from an earlier use. After a failure the description holds whatever
    // was read before the fault.
    sound = SoundDescription{};
    SoundParser parser(source, sound, error);
    return parser.run();
}

std::vector<std::int16_t> renderSound(const SoundDescription& sound) {
    std::vector<double> mix(std::size_t(std::lround(sound.length * soundRate)), 0.0);
    for (const Voice& v : sound.voices)
        VoiceRenderer(v).mixInto(mix);

    // Short fades at both ends so the sound never starts or stops with a click.
    const int fadeIn = soundRate / 1000, fadeOut = soundRate / 200;
    // By integer division the fades last 44 and 220 samples, about 1 and 5 milliseconds.
    int total = int(mix.size());
    for (int n = 0; n < total; ++n) {
        double gain = 1.0;
        if (n < fadeIn)
            gain = double(n) / fadeIn;
        if (total - 1 - n < fadeOut)
            gain = std::min(gain, double(total - 1 - n) / fadeOut);
        mix[n] *= gain;
    }

    // Measured after the fades, so a loud sample that they reduce does not hold down the rest.
    double loudest = 0.0;
    for (double s : mix)
        loudest = std::max(loudest, std::fabs(s));
    // A peak of 0.7 puts the loudest sample at 22937. A silent mix gets a scale of 0 instead of a
    // division by zero.
    double scale = loudest > 0 ? sound.peak * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> samples(mix.size());
    for (std::size_t n = 0; n < mix.size(); ++n)
        samples[n] = std::int16_t(std::lround(mix[n] * scale));
    return samples;
}

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int rate) {
    std::vector<std::uint8_t> out;
    std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    putLittle(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLittle(out, 16, 4); // format chunk size
    putLittle(out, 1, 2);  // PCM
    putLittle(out, 1, 2);  // mono
    putLittle(out, std::uint32_t(rate), 4);
    putLittle(out, std::uint32_t(rate * 2), 4); // bytes per second
    putLittle(out, 2, 2);                       // bytes per frame
    putLittle(out, 16, 2);                      // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLittle(out, dataBytes, 4);
    // Going through the unsigned type keeps the bit pattern of negative samples: -1 is written as
    // 255, 255.
    for (std::int16_t s : samples)
        putLittle(out, std::uint16_t(s), 2);
    return out;
}

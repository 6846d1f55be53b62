/*
 * Turns the bytes of a RIFF/WAVE file into 16-bit samples. readWav loads the whole stream entry
 * into memory and hands it to decodeWav, which walks the chunks in file order. The format chunk
 * has to come first, because the data chunk needs the channel count to check its own size; the
 * data chunk then ends the walk. A false result can leave the format filled in without samples, so
 * the output means something only after true.
 */
#include "data/WavReader.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint16_t pcmFormat = 1;
constexpr unsigned bitsPerSample = 16;
constexpr std::uint32_t highestSampleRate = 384000;

// Starts at the last byte, the most significant one: the bytes 44 AC give 0xAC, then 0xAC44, which
// is 44100. The value holds 32 bits, so count must not exceed 4.
std::uint32_t little(const unsigned char* at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

bool isTag(const unsigned char* at, const char* tag) {
    return std::memcmp(at, tag, 4) == 0;
}

// The "fmt " chunk: only plain PCM of 16 bits, one or two channels.
bool readFormat(const unsigned char* chunk, std::uint32_t size, WavSamples& sound) {
    // The fields below end at byte 16; a longer chunk passes and its extra bytes are ignored.
    if (size < 16)
        return false;
    const std::uint32_t format = little(chunk, 2);
    const std::uint32_t channels = little(chunk + 2, 2);
    const std::uint32_t rate = little(chunk + 4, 4);
    const std::uint32_t blockAlign = little(chunk + 12, 2);
    const std::uint32_t bits = little(chunk + 14, 2);
    // blockAlign is the bytes of one frame: 2 for mono, 4 for stereo.
    if (format != pcmFormat || bits != bitsPerSample || channels < 1 || channels > 2 || rate == 0 ||
        rate > highestSampleRate || blockAlign != channels * 2)
        return false;
    sound.channelCount = channels;
    sound.sampleRate = rate;
    return true;
}

// The "data" chunk, whose size was already checked against the bytes present.
bool readData(const unsigned char* chunk, std::uint32_t size, WavSamples& sound) {
    const std::size_t count = size / 2;
    // Stereo needs whole frames of 4 bytes, so 6 bytes fail although they make three samples. The
    // divisor is not zero, since readFormat has accepted the channel count before this runs.
    if (size % (2 * sound.channelCount) != 0 || count == 0 || count > soundSampleLimit)
        return false;
    sound.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        sound.samples[i] = static_cast<sf::Int16>(little(chunk + 2 * i, 2));
    return true;
}

} // namespace

bool decodeWav(const unsigned char* bytes, std::size_t size, WavSamples& sound) {
    sound = WavSamples();
    if (size < 12 || !isTag(bytes, "RIFF") || !isTag(bytes + 8, "WAVE"))
        return false;
    // The RIFF size is not trusted: the chunks are walked within the bytes actually present.
    std::size_t at = 12;
    bool formatSeen = false;
    // at never passes size, so this unsigned subtraction cannot wrap; the chunkSize check below
    // keeps that true.
    while (size - at >= 8) {
        const unsigned char* header = bytes + at;
        const std::uint32_t chunkSize = little(header + 4, 4);
        at += 8;
        if (chunkSize > size - at)
            return false;
        const unsigned char* chunk = bytes + at;
        if (isTag(header, "fmt ")) {
            if (formatSeen || !readFormat(chunk, chunkSize, sound))
                return false;
            formatSeen = true;
        } else if (isTag(header, "data")) {
            return formatSeen && readData(chunk, chunkSize, sound);
        }
        // Chunks are padded to an even length; a pad byte missing at the very end is forgiven.
        at += chunkSize;
        if (chunkSize % 2 != 0 && at < size)
            ++at;
    }
    return false;
}

bool readWav(sf::InputStream& stream, WavSamples& sound) {
    const sf::Int64 size = stream.getSize();
    if (size <= 0 || size > soundEntryLimit)
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    sf::Int64 got = 0;
    while (got < size) {
        // A read may deliver less than was asked for, so the loop goes on from got; zero or an
        // error ends it as a failure.
        const sf::Int64 count = stream.read(bytes.data() + got, size - got);
        if (count <= 0)
            return false;
        got += count;
    }
    return decodeWav(bytes.data(), bytes.size(), sound);
}

/*
 * Builds WAV files as byte strings and checks which ones decodeWav and readWav take or refuse. The
 * builders nest: le writes numbers, chunk puts a tag and size before a body, format and samples
 * use le for their fields, and riff adds the outer header. Files to be refused sit in one table,
 * and each must give false and leave no samples. The stream tests use small sf::InputStream
 * classes that misstate their size. The file-scope constants are built from one another, so their
 * order matters.
 */
#include "data/WavReader.h"

#include <SFML/System/MemoryInputStream.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;

// Writes the lowest byte first, as RIFF files need: le(44100, 4) gives 44 AC 00 00. Bytes above
// count are dropped.
Bytes le(std::uint32_t value, int count) {
    Bytes out;
    for (int i = 0; i < count; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// The claimed size goes into the header whatever the body's length, which lets a case state a
// false one. No pad byte is added, so a caller with an odd-sized body that is followed by another
// chunk must append it.
Bytes chunk(const char* tag, const Bytes& body, std::uint32_t claimedSize) {
    return Bytes(tag, 4) + le(claimedSize, 4) + body;
}
Bytes chunk(const char* tag, const Bytes& body) {
    return chunk(tag, body, static_cast<std::uint32_t>(body.size()));
}

// A block is one sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes, and at 22050
// Hz the byte rate is 88200.
Bytes format(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    const std::uint32_t block = channels * bits / 8;
    return chunk("fmt ", le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) +
                             le(block, 2) + le(bits, 2));
}

// The cast keeps the two's complement bits, so -1000 becomes 0xFC18 and is written as 18 FC.
Bytes samples(std::initializer_list<std::int16_t> values) {
    Bytes out;
    for (std::int16_t v : values)
        out += le(static_cast<std::uint16_t>(v), 2);
    return out;
}

// The size field counts the WAVE tag, hence the 4, but not the 8 bytes of RIFF tag and size before
// it.
Bytes riff(const Bytes& chunks) {
    return "RIFF" + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

const Bytes fourSamples = samples({0, 1000, -1000, 32767});
const Bytes monoFormat = format(1, 1, 44100, 16);

// What the synthesiser writes: "fmt " then "data", 16-bit mono.
const Bytes goodMono = riff(monoFormat + chunk("data", fourSamples));

bool decode(const Bytes& bytes, WavSamples& sound) {
    return decodeWav(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sound);
}

TEST(WavReader, DecodesTheSynthesisersFormat) {
    WavSamples sound;
    ASSERT_TRUE(decode(goodMono, sound));
    EXPECT_EQ(sound.channelCount, 1u);
    EXPECT_EQ(sound.sampleRate, 44100u);
    EXPECT_EQ(sound.samples, (std::vector<sf::Int16>{0, 1000, -1000, 32767}));
}

const Bytes pad(1, '\0');

// The LIST body has 3 bytes and the fact body 1, so a reader that missed a pad byte would take the
// next header from one byte too early.
TEST(WavReader, SkipsOtherChunksWithTheirPadByte) {
    // An odd-sized chunk is followed by a pad byte that is not part of the next chunk's header.
    const Bytes file = riff(chunk("LIST", "abc") + pad + monoFormat + chunk("fact", "x") + pad +
                            chunk("data", samples({7, -7})));
    WavSamples sound;
    ASSERT_TRUE(decode(file, sound));
    EXPECT_EQ(sound.samples, (std::vector<sf::Int16>{7, -7}));
}

TEST(WavReader, ReadsStereoInterleaved) {
    WavSamples sound;
    ASSERT_TRUE(decode(riff(format(1, 2, 22050, 16) + chunk("data", fourSamples)), sound));
    EXPECT_EQ(sound.channelCount, 2u);
    EXPECT_EQ(sound.sampleRate, 22050u);
    // Single values are counted, not frames: the four values make two stereo frames.
    EXPECT_EQ(sound.samples.size(), 4u);
}

struct RefusedCase {
    const char* name;
    Bytes bytes;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// A FLAC stream header whose STREAMINFO claims 2^36 samples of eight channels.
Bytes flacHeader() {
    Bytes bytes = "fLaC";
    // The explicit lengths keep the zero bytes inside the literals, where conversion from a plain
    // literal would stop.
    bytes += Bytes("\x80\x00\x00\x22", 4);                 // last block, STREAMINFO, 34 bytes
    bytes += Bytes("\x10\x00\x10\x00", 4);                 // block sizes
    bytes += Bytes(6, '\0');                               // frame sizes
    bytes += Bytes("\x0A\xC4\x4E\xF0\x00\x00\x00\x00", 8); // 44.1 kHz, 8 channels, 2^36 samples
    bytes += Bytes(16, '\0');                              // MD5
    return bytes;
}

const Bytes hugeClaim = le(0xFFFFFFFFu, 4);

// Several cases miss by very little. HalfASample has 3 bytes where a sample takes 2,
// HalfAStereoFrame has 3 values where a frame takes 2, and OverTheSampleCap holds one sample more
// than soundSampleLimit. CutInTheSamples drops the last 3 of goodMono's 52 bytes, so its data
// chunk claims 8 bytes and has 5.
const RefusedCase refusedCases[] = {
    {"Empty", ""},
    {"FlacHeader", flacHeader()},
    {"NotWave", "RIFF" + le(16, 4) + "AVI " + monoFormat},
    {"CutInTheRiffHeader", goodMono.substr(0, 10)},
    {"CutInTheSamples", goodMono.substr(0, goodMono.size() - 3)},
    {"CutInAChunkHeader", riff(monoFormat).substr(0, 30)},
    {"EightBitClaimingFourGigabytes",
     riff(format(1, 1, 8000, 8) + chunk("data", "\x80\x80", 0xFFFFFFFFu))},
    {"SixteenBitClaimingFourGigabytes", riff(monoFormat + chunk("data", fourSamples, 0xFFFFFFFFu))},
    {"OtherChunkClaimingFourGigabytes", riff(chunk("LIST", "ab", 0xFFFFFFFFu) + monoFormat)},
    {"FloatSamples", riff(format(3, 1, 44100, 32) + chunk("data", fourSamples))},
    {"EightBitPcm", riff(format(1, 1, 8000, 8) + chunk("data", "\x80\x90"))},
    {"ExtensibleFormat", riff(format(0xFFFE, 1, 44100, 16) + chunk("data", fourSamples))},
    {"SixChannels", riff(format(1, 6, 44100, 16) + chunk("data", fourSamples))},
    {"NoSampleRate", riff(format(1, 1, 0, 16) + chunk("data", fourSamples))},
    {"ShortFormatChunk", riff(chunk("fmt ", le(1, 2) + le(1, 2)) + chunk("data", fourSamples))},
    {"DataBeforeFormat", riff(chunk("data", fourSamples) + monoFormat)},
    {"NoDataChunk", riff(monoFormat)},
    {"NoSamples", riff(monoFormat + chunk("data", ""))},
    {"HalfASample", riff(monoFormat + chunk("data", "\x01\x02\x03"))},
    {"HalfAStereoFrame", riff(format(1, 2, 44100, 16) + chunk("data", samples({1, 2, 3})))},
    {"OverTheSampleCap",
     riff(monoFormat + chunk("data", Bytes(2 * (soundSampleLimit + 1), '\x01')))},
};

class WavReaderRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(WavReaderRefuses, TheFile) {
    WavSamples sound;
    EXPECT_FALSE(decode(GetParam().bytes, sound));
    // A refusal must not leave part of a sound behind, even when the fault comes after a good
    // format chunk.
    EXPECT_TRUE(sound.samples.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WavReaderRefuses, ::testing::ValuesIn(refusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// The cap itself is allowed. Samples take 2 bytes each, so the body is twice the limit, and one
// sample more is a refused case above.
TEST(WavReader, TakesSoundsUpToTheCap) {
    WavSamples sound;
    EXPECT_TRUE(
        decode(riff(monoFormat + chunk("data", Bytes(2 * soundSampleLimit, '\x01'))), sound));
    EXPECT_EQ(sound.samples.size(), soundSampleLimit);
}

// A stream that says it is far larger than it is, and counts what is asked of it.
class ClaimingStream : public sf::InputStream {
  public:
    explicit ClaimingStream(sf::Int64 claimed) : claimed(claimed) {}
    sf::Int64 read(void*, sf::Int64) override {
        ++reads;
        // SFML streams return -1 for a failure, so no data ever comes from here.
        return -1;
    }
    sf::Int64 seek(sf::Int64) override { return -1; }
    sf::Int64 tell() override { return 0; }
    sf::Int64 getSize() override { return claimed; }
    sf::Int64 claimed;
    int reads = 0;
};

TEST(WavReader, ReadsAStreamWhole) {
    sf::MemoryInputStream stream;
    stream.open(goodMono.data(), goodMono.size());
    WavSamples sound;
    ASSERT_TRUE(readWav(stream, sound));
    EXPECT_EQ(sound.samples.size(), 4u);
}

TEST(WavReader, RefusesAStreamOverTheFileCapBeforeReading) {
    ClaimingStream stream(soundEntryLimit + 1);
    WavSamples sound;
    EXPECT_FALSE(readWav(stream, sound));
    // A failed read could also end in false, so the count of zero is what shows that the size was
    // checked first.
    EXPECT_EQ(stream.reads, 0);
}

TEST(WavReader, RefusesAStreamThatEndsEarly) {
    sf::MemoryInputStream stream;
    stream.open(goodMono.data(), goodMono.size());
    // Passes the calls on to the real stream but claims 10 bytes more, 62 for goodMono's 52, so
    // the data runs out before the claimed size is reached.
    class Shorter : public sf::InputStream {
      public:
        explicit Shorter(sf::InputStream& inner) : inner(inner) {}
        sf::Int64 read(void* data, sf::Int64 size) override { return inner.read(data, size); }
        sf::Int64 seek(sf::Int64 at) override { return inner.seek(at); }
        sf::Int64 tell() override { return inner.tell(); }
        sf::Int64 getSize() override { return inner.getSize() + 10; }
        // Held by reference, so the wrapped stream must outlive this one; here it is declared
        // first.
        sf::InputStream& inner;
    } shorter(stream);
    WavSamples sound;
    EXPECT_FALSE(readWav(shorter, sound));
}

} // namespace

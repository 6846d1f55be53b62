#include "data/PictureHeader.h"

#include "data/AssetLimits.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

// The signature, then the first chunk: its length, "IHDR", width, height, depth, colour type,
// compression, filter and interlace method.
constexpr unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char headerChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
constexpr int headerBytes = 29;
constexpr int chunkCrcBytes = 4;

std::uint32_t bigEndian(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// An unknown type gives 0, which makes pictureRowBytes return 0 and pictureWithinLimits refuse the
// picture.
int channelsOf(int colourType) {
    switch (colourType) {
    case 0: // grey
    case 3: // palette
        return 1;
    case 4: // grey and alpha
        return 2;
    case 2: // RGB
        return 3;
    case 6: // RGBA
        return 4;
    default:
        return 0;
    }
}

// PNG allows only some depths for each colour type; the decoder takes a header with any other
// pair at its word and then aborts the program on the rows it cannot lay out.
bool depthFitsColourType(int bitDepth, int colourType) {
    switch (colourType) {
    case 0:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3:
        return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6:
        return bitDepth == 8 || bitDepth == 16;
    default:
        return false;
    }
}

// A chunk that makes the decoder read the pixel data another way: "CgBI" marks raw deflate with
// no zlib header or trailer, which the check below could not follow.
bool changesHowPixelsAreRead(const unsigned char* chunkType) {
    return std::equal(chunkType, chunkType + 4, "CgBI");
}

// Inflates the concatenated IDAT chunks that follow the header, counting what comes out without
// keeping it. The picture fits only when its zlib stream ends, undamaged, within limit bytes: the
// decoder keeps growing its buffer for a stream cut short, and inflates a header zlib refuses.
class PixelDataCounter {
  public:
    explicit PixelDataCounter(std::uint64_t limit) : limit(limit) {
        started = inflateInit(&inflater) == Z_OK;
    }
    ~PixelDataCounter() {
        if (started)
            inflateEnd(&inflater);
    }

    // Reads every chunk up to IEND, inflating IDAT data until the deflate stream ends; false when
    // IEND or the end of the data comes first, on any zlib error, once the count passes limit,
    // and for a chunk that claims more bytes than the data holds (the decoder makes room for a
    // chunk's bytes before it reads them).
    bool fits(sf::InputStream& stream) {
        const sf::Int64 size = stream.getSize();
        unsigned char chunkHead[8];
        while (started && stream.read(chunkHead, 8) == 8) {
            const std::uint32_t length = bigEndian(chunkHead);
            const unsigned char* type = chunkHead + 4;
            const sf::Int64 dataStart = stream.tell();
            if (dataStart < 0 || length > size - dataStart - chunkCrcBytes ||
                changesHowPixelsAreRead(type))
                return false;
            if (std::equal(type, type + 4, "IEND"))
                return ended;
            if (std::equal(type, type + 4, "IDAT") && !ended && !countChunk(stream, length))
                return false;
            if (stream.seek(dataStart + length + chunkCrcBytes) < 0)
                return false;
        }
        return false;
    }

  private:
    // Inflates one IDAT chunk's bytes; false when they are cut short or damaged, or inflate to
    // more than limit.
    bool countChunk(sf::InputStream& stream, std::uint32_t length) {
        std::vector<unsigned char> input(4096);
        std::uint32_t left = length;
        while (left > 0 && !ended) {
            const sf::Int64 want = std::min<sf::Int64>(left, static_cast<sf::Int64>(input.size()));
            const sf::Int64 got = stream.read(input.data(), want);
            if (got != want)
                return false;
            left -= static_cast<std::uint32_t>(got);
            inflater.next_in = input.data();
            inflater.avail_in = static_cast<uInt>(got);
            if (!inflateInput())
                return false;
        }
        return true;
    }

    // Inflates what next_in holds, until it is used up or the stream ends.
    bool inflateInput() {
        while (inflater.avail_in > 0 && !ended) {
            unsigned char output[16384];
            inflater.next_out = output;
            inflater.avail_out = sizeof output;
            const int result = inflate(&inflater, Z_NO_FLUSH);
            inflated += sizeof output - inflater.avail_out;
            if (inflated > limit)
                return false;
            if (result == Z_STREAM_END)
                ended = true;
            else if (result != Z_OK)
                return false; // damaged data, a preset dictionary, a window zlib refuses
        }
        return true;
    }

    z_stream inflater = {};
    bool started = false;
    std::uint64_t limit;
    // Total over all the IDAT chunks, not just the current one.
    std::uint64_t inflated = 0;
    bool ended = false;
};

} // namespace

// Fills size only on success and leaves the stream at 0 then. The values are copied unjudged;
// limits and colour type are checked by the callers.
bool readPictureSize(sf::InputStream& stream, PictureSize& size) {
    unsigned char bytes[headerBytes] = {};
    if (stream.seek(0) != 0 || stream.read(bytes, headerBytes) != headerBytes)
        return false;
    if (stream.seek(0) != 0)
        return false;
    if (!std::equal(pngSignature, pngSignature + 8, bytes) ||
        !std::equal(headerChunk, headerChunk + 8, bytes + 8))
        return false;
    size.width = bigEndian(bytes + 16);
    size.height = bigEndian(bytes + 20);
    size.bitDepth = bytes[24];
    size.colourType = bytes[25];
    size.interlaced = bytes[28] != 0;
    return true;
}

std::uint64_t pictureRowBytes(const PictureSize& size) {
    if (!depthFitsColourType(size.bitDepth, size.colourType))
        return 0;
    const std::uint64_t bitsPerPixel =
        static_cast<std::uint64_t>(channelsOf(size.colourType)) * size.bitDepth;
    if (bitsPerPixel == 0)
        return 0;
    // Each row of each pass starts with its filter byte; an interlaced picture is seven passes
    // over parts of the grid.
    struct Pass {
        std::uint32_t x0, y0, dx, dy;
    };
    static const Pass whole[] = {{0, 0, 1, 1}};
    static const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const Pass* passes = size.interlaced ? adam7 : whole;
    const int passCount = size.interlaced ? 7 : 1;
    std::uint64_t total = 0;
    for (int i = 0; i < passCount; ++i) {
        const Pass& pass = passes[i];
        if (size.width <= pass.x0 || size.height <= pass.y0)
            continue;
        const std::uint64_t columns = (size.width - pass.x0 + pass.dx - 1) / pass.dx;
        const std::uint64_t rows = (size.height - pass.y0 + pass.dy - 1) / pass.dy;
        total += rows * (1 + (columns * bitsPerPixel + 7) / 8);
    }
    return total;
}

bool pictureWithinLimits(sf::InputStream& stream) {
    PictureSize size;
    if (!readPictureSize(stream, size))
        return false;
    if (size.width == 0 || size.height == 0 || size.width > pictureSideLimit ||
        size.height > pictureSideLimit ||
        std::uint64_t(size.width) * size.height > picturePixelLimit)
        return false;
    const std::uint64_t rowBytes = pictureRowBytes(size);
    if (rowBytes == 0 || stream.seek(headerBytes + chunkCrcBytes) < 0)
        return false;
    PixelDataCounter counter(rowBytes);
    const bool fits = counter.fits(stream);
    return stream.seek(0) == 0 && fits;
}

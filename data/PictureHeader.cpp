#include "data/PictureHeader.h"

#include "data/AssetLimits.h"

#include <algorithm>

namespace {

// The signature, then the first chunk: its length, "IHDR", the width and the height.
constexpr unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char headerChunk[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
constexpr int headerBytes = 24;

std::uint32_t bigEndian(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

} // namespace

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
    return true;
}

bool pictureWithinLimits(sf::InputStream& stream) {
    PictureSize size;
    if (!readPictureSize(stream, size))
        return false;
    if (size.width == 0 || size.height == 0 || size.width > pictureSideLimit ||
        size.height > pictureSideLimit)
        return false;
    return std::uint64_t(size.width) * size.height <= picturePixelLimit;
}

#include "tools/check/PngFile.h"

#include "data/OutputFile.h"

#include <zlib.h>

#include <cstdint>

namespace {

void appendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

void appendChunk(std::string& bytes, const char* type, const std::string& data) {
    appendBigEndian(bytes, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    bytes += typed;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(typed.data()),
                            uInt(typed.size()));
    appendBigEndian(bytes, static_cast<std::uint32_t>(crc));
}

// The rows as PNG filters them, each with filter byte 0 (none) before it.
std::string filteredRows(const sf::Image& picture) {
    const sf::Vector2u size = picture.getSize();
    const std::size_t rowBytes = std::size_t(size.x) * 4;
    const char* pixels = reinterpret_cast<const char*>(picture.getPixelsPtr());
    std::string rows;
    rows.reserve((rowBytes + 1) * size.y);
    for (unsigned y = 0; y < size.y; ++y) {
        rows += '\0';
        rows.append(pixels + y * rowBytes, rowBytes);
    }
    return rows;
}

} // namespace

std::string pngBytes(const sf::Image& picture) {
    const sf::Vector2u size = picture.getSize();
    std::string header;
    appendBigEndian(header, size.x);
    appendBigEndian(header, size.y);
    header += "\x08\x06";           // 8 bits per channel, RGBA
    header += std::string(3, '\0'); // deflate, adaptive filters, no interlace
    const std::string rows = filteredRows(picture);
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                  reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()),
                  Z_BEST_SPEED) != Z_OK)
        return "";
    packed.resize(packedSize);

    std::string bytes = "\x89PNG\r\n\x1a\n";
    appendChunk(bytes, "IHDR", header);
    appendChunk(bytes, "IDAT", packed);
    appendChunk(bytes, "IEND", "");
    return bytes;
}

bool writePng(const std::string& path, const sf::Image& picture, std::string& error) {
    const std::string bytes = pngBytes(picture);
    if (bytes.empty()) {
        error = "cannot compress a picture of " + std::to_string(picture.getSize().x) + " x " +
                std::to_string(picture.getSize().y) + " pixels";
        return false;
    }
    return writeWholeFile(path, bytes, error);
}

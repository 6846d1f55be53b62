/*
 * Implements the pixel operations on Image and its way to and from PNG files. Pixels lie row by
 * row in one vector, so (x, y) is at y * width + x; set and at check the bounds, while the loops
 * that index directly stay within them by their own limits. encodePng builds the complete file in
 * memory chunk by chunk, and writePng passes those bytes on to be written. readPng lets SFML
 * decode and assigns its result only on success, so a failed read leaves the caller's image as it
 * was.
 */
#include "tools/art/Image.h"

#include "data/AssetLimits.h"
#include "data/InputFile.h"
#include "data/OutputFile.h"
#include "data/PictureHeader.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/MemoryInputStream.hpp>
#include <zlib.h>

#include <fstream>

// The product is taken in size_t, so a large picture does not overflow int.
Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

void Image::set(int x, int y, Rgba colour) {
    if (inside(x, y))
        pixels[y * width + x] = colour;
}

void Image::blit(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx) {
            Rgba p = source.pixels[sy * source.width + sx];
            // Any alpha but 0 counts as opaque here: the pixel replaces the one below, without
            // blending. Going through set clips whatever falls outside this picture.
            if (p.a != 0)
                set(x + sx, y + sy, p);
        }
}

Image Image::crop(int x, int y, int w, int h) const {
    Image part(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
            part.pixels[py * w + px] = at(x + px, y + py);
    return part;
}

Image Image::mirrored() const {
    Image flipped(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            flipped.pixels[y * width + x] = pixels[y * width + (width - 1 - x)];
    return flipped;
}

Image Image::scaled(int factor) const {
    Image big(width * factor, height * factor);
    // Integer division maps each block back to its pixel: with factor 3, columns 6 to 8 all read
    // column 2.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels[y * big.width + x] = pixels[(y / factor) * width + x / factor];
    return big;
}

namespace {

void putBig(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    putBig(out, std::uint32_t(data.size()));
    // Taken after the length is written, because the CRC covers type and data only.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    putBig(out, std::uint32_t(crc));
}

} // namespace

bool encodePng(const Image& image, std::vector<std::uint8_t>& out) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.assign(signature, signature + 8);

    std::vector<std::uint8_t> header;
    putBig(header, std::uint32_t(image.width));
    putBig(header, std::uint32_t(image.height));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    putChunk(out, "IHDR", header);

    // Every row uses filter 0; flat pixel art compresses well enough without filters.
    std::vector<std::uint8_t> raw;
    // A row is one filter byte and four bytes per pixel, so a 32 x 32 picture takes 32 * 129 =
    // 4128 bytes.
    raw.reserve(std::size_t(image.height) * (image.width * 4 + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            Rgba p = image.pixels[y * image.width + x];
            if (p.a == 0)
                p = Rgba{}; // one value for every transparent pixel keeps files stable
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    // packedSize goes in as the room available, the worst case for this input, and comes back as
    // the bytes used; the resize below cuts off the unused tail.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return true;
}

bool writePng(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!encodePng(image, bytes))
        return false;
    // The reason for a failed write is dropped; callers learn only that it failed.
    std::string error;
    return writeWholeFile(path, std::string(bytes.begin(), bytes.end()), error);
}

bool readPng(const std::string& path, Image& image) {
    // Read within the game's caps and checked as the game checks a picture before decoding it:
    // a small file can declare gigabytes of pixels.
    std::string bytes, reason;
    if (!readInputFile(path, std::size_t(pictureEntryLimit), bytes, reason))
        return false;
    // The stream points into bytes without copying them, so bytes must stay unchanged while it is
    // read. loadFromMemory starts from bytes again, wherever the header check left the stream.
    sf::MemoryInputStream stream;
    stream.open(bytes.data(), bytes.size());
    sf::Image loaded;
    if (!pictureWithinLimits(stream) || !loaded.loadFromMemory(bytes.data(), bytes.size()))
        return false;
    sf::Vector2u size = loaded.getSize();
    image = Image(int(size.x), int(size.y));
    // SFML hands out four bytes per pixel, row by row, whatever the file held; pixel 2 is bytes 8
    // to 11.
    const sf::Uint8* p = loaded.getPixelsPtr();
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Rgba{p[4 * i], p[4 * i + 1], p[4 * i + 2], p[4 * i + 3]};
    return true;
}

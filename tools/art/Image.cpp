#include "tools/art/Image.h"

#include "data/AssetLimits.h"
#include "data/InputFile.h"
#include "data/OutputFile.h"
#include "data/PictureDecoder.h"
#include "data/PictureEncoder.h"

#include <SFML/System/MemoryInputStream.hpp>

#include <fstream>

Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

void Image::set(int x, int y, Rgba colour) {
    if (inside(x, y))
        pixels[y * width + x] = colour;
}

void Image::blit(const Image& source, int x, int y) {
    for (int sy = 0; sy < source.height; ++sy)
        for (int sx = 0; sx < source.width; ++sx) {
            Rgba p = source.pixels[sy * source.width + sx];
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
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels[y * big.width + x] = pixels[(y / factor) * width + x / factor];
    return big;
}

bool encodePng(const Image& image, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(image.pixels.size() * 4);
    for (Rgba p : image.pixels) {
        if (p.a == 0)
            p = Rgba{}; // one value for every transparent pixel keeps files stable
        rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
    }
    std::string bytes;
    if (!encodePicture(std::uint32_t(image.width), std::uint32_t(image.height), rgba.data(),
                       PngPacking::Smallest, bytes))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool writePng(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!encodePng(image, bytes))
        return false;
    std::string error;
    return writeWholeFile(path, std::string(bytes.begin(), bytes.end()), error);
}

bool readPng(const std::string& path, Image& image) {
    // Read and decoded within the game's caps, as the game decodes a picture: a small file can
    // declare gigabytes of pixels.
    std::string bytes, reason;
    if (!readInputFile(path, std::size_t(pictureEntryLimit), bytes, reason))
        return false;
    sf::MemoryInputStream stream;
    stream.open(bytes.data(), bytes.size());
    DecodedPicture decoded;
    if (!decodePicture(stream, decoded, reason))
        return false;
    image = Image(int(decoded.width), int(decoded.height));
    const std::uint8_t* p = decoded.pixels.data();
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Rgba{p[4 * i], p[4 * i + 1], p[4 * i + 2], p[4 * i + 3]};
    return true;
}

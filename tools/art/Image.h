#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One pixel, straight (not premultiplied) alpha; a = 0 is transparent.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// A plain RGBA picture in memory; everything the generator draws lands in one of these.
struct Image {
    Image() = default;
    Image(int width, int height, Rgba fill = Rgba{});

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba at(int x, int y) const { return inside(x, y) ? pixels[y * width + x] : Rgba{}; }
    // Sets one pixel; points outside the picture are ignored.
    void set(int x, int y, Rgba colour);
    // Copies the opaque pixels of source with its top-left corner at (x, y); transparent source
    // pixels leave what is below.
    void blit(const Image& source, int x, int y);
    // The w x h part of this picture from (x, y); pixels outside read as transparent.
    Image crop(int x, int y, int w, int h) const;
    // The picture mirrored left to right.
    Image mirrored() const;
    // The picture enlarged by a whole factor, each pixel a square.
    Image scaled(int factor) const;

    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};

// Writes the picture as an 8-bit RGBA PNG; the same picture always gives the same bytes.
bool writePng(const Image& image, const std::string& path);
// Encodes the picture as PNG bytes; false when zlib fails to compress them.
bool encodePng(const Image& image, std::vector<std::uint8_t>& bytes);
// Reads an 8-bit RGBA or RGB PNG written by any encoder SFML can read; false on failure.
bool readPng(const std::string& path, Image& image);

#pragma once

#include <SFML/System/InputStream.hpp>

#include <cstdint>

// A picture's size as its PNG header declares it, read before anything decodes the picture: a
// few bytes can claim a picture of gigabytes.
struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Reads the PNG signature and the IHDR chunk at the start of stream, then seeks back to its
// start; false when the stream does not start as a PNG does or cannot be read back from the start.
bool readPictureSize(sf::InputStream& stream, PictureSize& size);

// True when stream holds a PNG whose declared sides and pixel count are within the picture caps;
// the stream is left at its start for the loader.
bool pictureWithinLimits(sf::InputStream& stream);

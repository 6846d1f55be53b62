#pragma once

#include <SFML/System/InputStream.hpp>

#include <cstdint>

// A picture's size as its PNG header declares it, read before anything decodes the picture: a
// few bytes can claim a picture of gigabytes.
struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
};

// Reads the PNG signature and the IHDR chunk at the start of stream, then seeks back to its
// start; false when the stream does not start as a PNG does or cannot be read back from the start.
bool readPictureSize(sf::InputStream& stream, PictureSize& size);

// The bytes of filtered rows a picture of this size inflates to; 0 for a colour type PNG does not
// have or a depth it does not allow for that colour type.
std::uint64_t pictureRowBytes(const PictureSize& size);

// True when stream holds a PNG whose declared sides and pixel count are within the picture caps,
// whose chunks up to IEND each lie within the stream, and whose pixel data is one undamaged zlib
// stream that ends within the rows the header declares (the decoder makes room for each chunk as
// it claims to be, grows its buffer for all the data a stream yields, and for ever for a stream
// cut short); the stream is left at its start for the loader.
bool pictureWithinLimits(sf::InputStream& stream);

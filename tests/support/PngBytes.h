#pragma once

// Builds PNG files byte by byte for the picture tests: any header, and pixel data of any length
// deflated in pieces, so that a picture claiming gigapixels takes only kilobytes.

#include <cstdint>
#include <string>

namespace picturetest {

struct PngLayout {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int bitDepth = 1;
    int colourType = 0; // grey
    bool interlaced = false;
    std::uint64_t pixelBytes = 0; // zeros inflated from the IDAT data
    int pixelChunks = 1;          // IDAT chunks the data is split over, a tEXt chunk between
};

// A PNG as layout describes it, with correct CRCs.
std::string png(const PngLayout& layout);
// A whole, valid PNG of width x height black one-bit grey pixels.
std::string blackPicture(std::uint32_t width, std::uint32_t height);

} // namespace picturetest

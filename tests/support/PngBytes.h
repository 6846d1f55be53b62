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

// One PNG chunk: its length, type, data and CRC.
std::string chunk(const std::string& type, const std::string& data);
// A complete zlib stream of count zero bytes.
std::string deflatedZeros(std::uint64_t count);
// A PNG with layout's header (its pixel fields unused) whose one IDAT chunk holds pixelData as
// given, after extraChunk (a whole chunk, or nothing).
std::string pngWithPixelData(const PngLayout& layout, const std::string& pixelData,
                             const std::string& extraChunk = "");
// The zlib stream with the window size its header declares (CINFO) set to windowField, the
// header's check bits mended so that only the window size is wrong.
std::string withWindowField(std::string zlibStream, int windowField);
// The PNG with its pixel data (every IDAT chunk's, joined) cut to keepPercent per cent of its
// bytes in one IDAT chunk with its length and CRC mended; every other chunk, IEND too, stays.
std::string withPixelDataCut(const std::string& picture, int keepPercent);

} // namespace picturetest

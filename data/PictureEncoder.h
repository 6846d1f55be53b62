#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How hard the encoder packs: the art is packed once and kept, the checker's pictures are looked
// at and thrown away.
enum class PngPacking { Smallest, Fastest };

// The 8-bit RGBA pixels (width * height * 4 bytes, row by row from the top) as the bytes of a PNG
// file, written by libpng with no filter on any row and nothing but the pixels in it, so the
// same pixels always make the same bytes. False when libpng refuses (a side of 0 or past what PNG
// allows); the bytes are then empty.
bool encodePicture(std::uint32_t width, std::uint32_t height, const std::uint8_t* rgba,
                   PngPacking packing, std::string& bytes);

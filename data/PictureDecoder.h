#pragma once

#include <SFML/System/InputStream.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A picture as 8-bit RGBA pixels, row by row from the top.
struct DecodedPicture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes
};

// Decodes the PNG the stream holds from its start, once, through libpng and within the picture
// caps: each side and the pixel count within theirs (checked on the header, before the pixels
// are made room for), no chunk kept larger than a picture entry may be. Anything libpng refuses
// fails too: a signature or header out of place, a chunk cut short or with a bad checksum, pixel
// data that is damaged, ends before the rows do or goes on past them, no IEND. False with the
// reason; the picture is then left empty.
bool decodePicture(sf::InputStream& stream, DecodedPicture& picture, std::string& reason);

/*
 * Encodes an SFML image to PNG bytes in memory, then hands them to the file writer, so a failed
 * encoding leaves the path untouched.
 */
#include "tools/check/PngFile.h"

#include "data/OutputFile.h"
#include "data/PictureEncoder.h"

std::string pngBytes(const sf::Image& picture) {
    std::string bytes;
    encodePicture(picture.getSize().x, picture.getSize().y, picture.getPixelsPtr(),
                  PngPacking::Fastest, bytes);
    return bytes;
}

bool writePng(const std::string& path, const sf::Image& picture, std::string& error) {
    const std::string bytes = pngBytes(picture);
    // Empty bytes are the only sign of a failed encoding.
    if (bytes.empty()) {
        error = "cannot encode a picture of " + std::to_string(picture.getSize().x) + " x " +
                std::to_string(picture.getSize().y) + " pixels";
        return false;
    }
    return writeWholeFile(path, bytes, error);
}

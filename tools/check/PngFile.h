#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>

// The picture as the bytes of an 8-bit RGBA PNG file, packed fast; empty when it cannot be written.
std::string pngBytes(const sf::Image& picture);

// Writes the picture to path whole or not at all, through a temporary file beside it; false, with
// the reason in error, when it cannot (a full disk, a folder where the file should go).
bool writePng(const std::string& path, const sf::Image& picture, std::string& error);

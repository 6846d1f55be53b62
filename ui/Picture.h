#pragma once

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/InputStream.hpp>

#include <SFML/Graphics/Image.hpp>

class DStream;

// Decodes the picture on the stream once, through the picture decoder and within its caps, into
// image or texture; false when it refuses the picture (or the texture cannot hold it).
bool readPicture(sf::InputStream& stream, sf::Image& image);
bool readPicture(sf::InputStream& stream, sf::Texture& texture);

// Loads a full-screen picture from the stream into texture and picks how to draw it: without
// blending when every pixel is opaque, since blending the whole screen is the largest part of a
// frame drawn in software. False when the picture cannot be read.
bool loadPicture(sf::InputStream& stream, sf::Texture& texture, sf::BlendMode& blend);

// Opens the named full-screen picture on the stream, loads it as loadPicture does and gives the
// sprite the whole picture at (0, 0). False when the entry cannot be opened or read.
bool loadScreenPicture(DStream& stream, const char* name, sf::Texture& texture, sf::Sprite& sprite,
                       sf::BlendMode& blend);

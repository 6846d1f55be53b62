#pragma once

#include "ui/PictureTexture.h"
#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/InputStream.hpp>

class DStream;

// Loads a full-screen picture from the stream into texture and picks how to draw it: without
// blending when every pixel is opaque, since blending the whole screen is the largest part of a
// frame drawn in software. False when the picture cannot be read.
bool loadPicture(sf::InputStream& stream, PictureTexture& texture, sf::BlendMode& blend);

// Opens the named full-screen picture on the stream, loads it as loadPicture does and gives the
// sprite the whole picture at (0, 0). False when the entry cannot be opened or read.
bool loadScreenPicture(DStream& stream, const char* name, PictureTexture& texture,
                       sf::Sprite& sprite, sf::BlendMode& blend);

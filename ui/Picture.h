#pragma once

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/InputStream.hpp>

// Loads a full-screen picture from the stream into texture and picks how to draw it: without
// blending when every pixel is opaque, since blending the whole screen is the largest part of a
// frame drawn in software. False when the picture cannot be read.
bool loadPicture(sf::InputStream& stream, sf::Texture& texture, sf::BlendMode& blend);

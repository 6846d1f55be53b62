/*
 * Decodes a picture once and uses its pixels twice, for the texture and for the opacity scan that
 * decides blending; the screen variant touches the sprite only after that has succeeded, so a
 * failure leaves blend and sprite as they were.
 */
#include "ui/Picture.h"

#include "data/DStream.h"
#include "data/PictureHeader.h"

#include <SFML/Graphics/Image.hpp>

namespace {

bool everyPixelOpaque(const sf::Image& image) {
    const sf::Vector2u size = image.getSize();
    const sf::Uint8* pixels = image.getPixelsPtr();
    const std::size_t count = std::size_t(size.x) * size.y;
    for (std::size_t i = 0; i < count; ++i)
        if (pixels[4 * i + 3] != 255)
            return false;
    // An empty image has a null pixel pointer and skips the loop, so it counts as not opaque.
    return pixels != nullptr;
}

} // namespace

bool loadPicture(sf::InputStream& stream, PictureTexture& texture, sf::BlendMode& blend) {
    sf::Image image;
    if (!pictureWithinLimits(stream) || !image.loadFromStream(stream) ||
        !texture.loadFromImage(image))
        return false;
    blend = everyPixelOpaque(image) ? sf::BlendNone : sf::BlendAlpha;
    return true;
}

bool loadScreenPicture(DStream& stream, const char* name, PictureTexture& texture,
                       sf::Sprite& sprite, sf::BlendMode& blend) {
    if (!stream.open(name) || !loadPicture(stream, texture, blend))
        return false;
    texture.showOn(sprite, true);
    sprite.setPosition(0.f, 0.f);
    return true;
}

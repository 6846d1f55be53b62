/*
 * Builds a texture and a size from decoded pixels, changing the members only once every step has
 * succeeded; showOn then gives a sprite the texture, or just the rectangle when there is none.
 */
#include "ui/PictureTexture.h"

bool PictureTexture::textures = true;

bool PictureTexture::loadFromStream(sf::InputStream& stream) {
    sf::Image image;
    return image.loadFromStream(stream) && loadFromImage(image);
}

bool PictureTexture::loadFromImage(const sf::Image& image) {
    if (image.getSize().x == 0 || image.getSize().y == 0)
        return false;
    if (textures) {
        auto made = std::make_unique<sf::Texture>();
        if (!made->loadFromImage(image))
            return false;
        // Sharp texels when the logical screen is scaled up; nothing wraps.
        made->setSmooth(false);
        made->setRepeated(false);
        // This destroys the previous texture, and sprites hold only a pointer to it, so showOn
        // must run again after a reload.
        texture = std::move(made);
    }
    size = image.getSize();
    return true;
}

void PictureTexture::showOn(sf::Sprite& sprite, bool resetRect) const {
    if (texture)
        sprite.setTexture(*texture, resetRect);
    else if (resetRect)
        sprite.setTextureRect(
            sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
}

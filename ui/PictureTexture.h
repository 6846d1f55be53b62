#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/InputStream.hpp>

#include <memory>

// A picture as the game draws it: a texture, made from the decoded picture. A run that draws
// nothing (a recording checked with --verify) decodes and checks every picture all the same and
// knows its size, but makes no texture: the window library needs an X display for any texture,
// even one never drawn.
class PictureTexture {
  public:
    // From now on no texture is made; say so before the first picture is loaded.
    static void drawNothing() { textures = false; }
    static bool drawing() { return textures; }

    // Decodes the picture (its checks are the caller's) and makes its texture; false when either
    // fails, leaving what was loaded before.
    bool loadFromStream(sf::InputStream& stream);
    bool loadFromImage(const sf::Image& image);
    // The texture; null in a run that draws nothing, or before the first load.
    const sf::Texture* get() const { return texture.get(); }
    sf::Vector2u getSize() const { return size; }
    // Gives the sprite this picture (its texture, where there is one), with the rectangle of the
    // whole picture when resetRect.
    void showOn(sf::Sprite& sprite, bool resetRect) const;

  private:
    static bool textures;
    std::unique_ptr<sf::Texture> texture;
    sf::Vector2u size;
};

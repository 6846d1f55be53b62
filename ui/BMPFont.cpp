#include "ui/BMPFont.h"

// Skeleton: filled in by the text work.
const char* const fontCharset =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?()@:/'.,-+ ";

BMPText::BMPText(const sf::Texture* fontTexture, int textCapacity, int glyphW, int glyphH)
    : vertices(sf::Quads, static_cast<std::size_t>(4 * textCapacity)), texture(fontTexture),
      width(textCapacity * glyphW), glyphHeight(glyphH), capacity(textCapacity) {}
void BMPText::addGlyph(int) {}
void BMPText::setColor(const sf::Color&) {}
void BMPText::draw(sf::RenderTarget&, sf::RenderStates) const {}

bool BMPFont::load(sf::InputStream&, int, int, const std::string&) { return false; }
BMPText* BMPFont::makeText(int x, int y, const std::string& text, int) const {
    auto* result = new BMPText(&texture, static_cast<int>(text.size()), glyphWidth, glyphHeight);
    result->setPosition(static_cast<float>(x), static_cast<float>(y));
    return result;
}

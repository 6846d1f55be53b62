/*
 * Lays out one line of bitmap text as textured quads and draws it. makeFontText caps the length,
 * shifts x for the alignment, then looks each character up in the charset and has addGlyph fill
 * the next quad. BMPFont supplies its own texture, cell size and charset to that function, so a
 * text can also be built without a loaded font.
 */
#include "ui/BMPFont.h"

#include "ui/Picture.h"

#include <algorithm>
#include <string>

const char* const fontCharset =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?()@:/'.,-+ ";

namespace {

// Takes a long long so that a huge size is clamped before it is narrowed to int: 5000 becomes 4096
// and -3 becomes 0.
int boundedLength(long long length) {
    return static_cast<int>(std::clamp<long long>(length, 0, textLengthLimit));
}

} // namespace

BMPText::BMPText(const sf::Texture* fontTexture, int textCapacity, int glyphW, int glyphH)
    : vertices(sf::Quads, static_cast<std::size_t>(4 * boundedLength(textCapacity))),
      texture(fontTexture), width(boundedLength(textCapacity) * glyphW), glyphHeight(glyphH),
      capacity(boundedLength(textCapacity)) {}

// The list must own its texts. Emptying it leaves no dangling pointers behind, so a second call
// does nothing.
void deleteTexts(std::vector<BMPText*>& texts) {
    for (BMPText* text : texts)
        delete text;
    texts.clear();
}

void BMPText::addGlyph(int index) {
    // Also covers a capacity of 0, which would otherwise divide by zero on the next line.
    if (count >= capacity)
        return;
    const float w = static_cast<float>(width / capacity);
    const float h = static_cast<float>(glyphHeight);
    // Places the glyph by how many were added before it, not by its place in the string. With
    // 6-pixel cells, the third glyph (count 2) starts at 12, and cell index 2 is sampled from
    // 12.5.
    const float left = static_cast<float>(count) * w;
    // Half a texel in from the cell's left edge, so that scaling never samples the neighbour.
    const float cell = static_cast<float>(index) * w + 0.5f;
    sf::Vertex* quad = &vertices[static_cast<std::size_t>(4 * count)];
    quad[0].position = sf::Vector2f(left, 0.f);
    quad[1].position = sf::Vector2f(left + w, 0.f);
    quad[2].position = sf::Vector2f(left + w, h);
    quad[3].position = sf::Vector2f(left, h);
    quad[0].texCoords = sf::Vector2f(cell, 0.f);
    quad[1].texCoords = sf::Vector2f(cell + w, 0.f);
    quad[2].texCoords = sf::Vector2f(cell + w, h);
    quad[3].texCoords = sf::Vector2f(cell, h);
    ++count;
}

// addGlyph leaves colours alone, so glyphs added after this call still take the colour.
void BMPText::setColor(const sf::Color& color) {
    for (std::size_t i = 0; i < vertices.getVertexCount(); ++i)
        vertices[i].color = color;
}

sf::RenderStates BMPText::statesFor(sf::RenderStates states) const {
    states.transform *= getTransform();
    states.texture = texture;
    return states;
}

void BMPText::draw(sf::RenderTarget& target, sf::RenderStates states) const {
    target.draw(vertices, statesFor(states));
}

bool BMPFont::load(sf::InputStream& stream, int width, int height, const std::string& cells) {
    // Its texels stay sharp when the logical screen is scaled up, and cells never wrap.
    if (!texture.loadFromStream(stream))
        return false;
    glyphWidth = width;
    glyphHeight = height;
    charset = cells;
    return true;
}

BMPText* BMPFont::makeText(int x, int y, const std::string& text, int align) const {
    return makeFontText(texture.get(), glyphWidth, glyphHeight, charset, x, y, text, align);
}

BMPText* makeFontText(const sf::Texture* texture, int glyphWidth, int glyphHeight,
                      const std::string& charset, int x, int y, const std::string& text,
                      int align) {
    // Characters without a cell still count, so aligned texts keep their length.
    const int length = boundedLength(static_cast<long long>(text.size()));
    // With 6-pixel cells and x = 100, a 5-character text starts at 70 when right-aligned and at 85
    // when centred.
    if (align == Right)
        x -= length * glyphWidth;
    else if (align == Center)
        x -= (length * glyphWidth) / 2;

    auto* result = new BMPText(texture, length, glyphWidth, glyphHeight);
    for (char c : text.substr(0, static_cast<std::size_t>(length))) {
        // A skipped character leaves no gap, as later glyphs close up. Its spare quad stays at the
        // end with all corners at the origin and shows nothing.
        const std::size_t index = charset.find(c);
        if (index != std::string::npos)
            result->addGlyph(static_cast<int>(index));
    }
    result->setPosition(static_cast<float>(x), static_cast<float>(y));
    return result;
}

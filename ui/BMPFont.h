#pragma once

#include "ui/PictureTexture.h"

#include <SFML/Graphics.hpp>

#include <string>
#include <vector>

// Where x lies on a text made by BMPFont::makeText; y is always the top edge.
enum TextAlign : int {
    Left = 0,
    Right = 1,
    Center = 2,
};

// The 75 characters of the game's fonts, in cell order; the last is a space.
extern const char* const fontCharset;
// The size of one character's cell in the game's font pictures.
constexpr int fontCellWidth = 6;
constexpr int fontCellHeight = 12;

// The most characters one text holds; makeText drops the rest. A screen line shows 42, and with
// this cap the vertex count and the pixel width of any text stay far inside an int.
constexpr int textLengthLimit = 4096;

// One line of bitmap text: one textured quad per character, built once.
class BMPText : public sf::Drawable, public sf::Transformable {
  public:
    // A text with room for capacity glyphs (0 to textLengthLimit) of the given cell size, none
    // filled yet.
    BMPText(const sf::Texture* texture, int capacity, int glyphWidth, int glyphHeight);
    ~BMPText() override = default;

    // Appends the quad of the given font cell; does nothing once every quad is filled.
    void addGlyph(int index);
    // Colours every quad, filled or not.
    void setColor(const sf::Color& color);
    // The render states the vertices are drawn with: the text's own transform and its font.
    sf::RenderStates statesFor(sf::RenderStates states) const;

    sf::VertexArray vertices;
    const sf::Texture* texture = nullptr; // the font's; not owned
    int width = 0;
    int glyphHeight = 0;
    int capacity = 0;
    int count = 0;

  private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
};

// Deletes every text the list points to and empties it: for the screens that own a list of texts.
void deleteTexts(std::vector<BMPText*>& texts);

// What BMPFont::makeText makes, for a font of the given cells and charset drawn from texture,
// which may be null for a text drawn from a picture of the font instead (no display needed).
BMPText* makeFontText(const sf::Texture* texture, int glyphWidth, int glyphHeight,
                      const std::string& charset, int x, int y, const std::string& text, int align);

// A bitmap font: one row of equal cells, one per charset character.
class BMPFont {
  public:
    // Loads the font image from the stream; on failure changes nothing else and returns false.
    bool load(sf::InputStream& stream, int glyphWidth, int glyphHeight, const std::string& charset);
    // A new one-line text at (x, y) that the caller owns; characters without a cell are skipped,
    // and those beyond textLengthLimit dropped.
    BMPText* makeText(int x, int y, const std::string& text, int align) const;

    int glyphWidth = 0;
    int glyphHeight = 0;
    std::string charset;
    PictureTexture texture;
};

#pragma once

#include "tools/art/Image.h"
#include "ui/BMPFont.h"

#include <string>
#include <vector>

struct SourceFile;

// A bitmap font source: one cell of ink per character of the charset, in charset order, each cell
// of the game's font cell size (ui/BMPFont.h).
struct FontCells {
    std::string charset;
    // Per cell, fontCellWidth * fontCellHeight entries, row by row.
    std::vector<std::vector<bool>> ink;

    // The cell index of a character, or -1 when the charset lacks it.
    int indexOf(char c) const;
    bool inked(int cell, int x, int y) const { return ink[cell][y * fontCellWidth + x]; }
};

// Parses "glyph <char>" blocks of twelve rows of six '#' or '.' characters ("glyph space" for the
// space), the first column empty. Every character of charset must appear exactly once; false
// with "file:line: ..." else.
bool parseFont(const SourceFile& source, const std::string& charset, FontCells& font,
               std::string& error);

// font.png: white ink on transparent, cells side by side in charset order.
Image plainFontImage(const FontCells& font);
// fontanim.png: the same cells in warm colours from white at the top to red at the bottom, with
// a black outline so the text reads over floor, walls and figures alike. The game shows a cell's
// columns 1 to 5 and then the next cell's column 0, so the outline's right edge lies there.
Image animFontImage(const FontCells& font);

enum class Align { Left, Center, Right };

// Draws one line of text with the font image's cells multiplied by colour, sampled as the game
// does at its natural size; characters without a cell are skipped but keep their place in the
// centring, like the game's.
void drawText(Image& target, const Image& fontImage, const FontCells& font, int x, int y,
              const std::string& text, Rgba colour, Align align = Align::Left, int scale = 1);

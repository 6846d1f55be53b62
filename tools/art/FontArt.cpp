#include "tools/art/FontArt.h"

#include "tools/art/Source.h"

#include <algorithm>

int FontCells::indexOf(char c) const {
    std::size_t at = charset.find(c);
    return at == std::string::npos ? -1 : int(at);
}

bool parseFont(const SourceFile& source, const std::string& charset, FontCells& font,
               std::string& error) {
    font.charset = charset;
    font.ink.assign(charset.size(), {});
    std::vector<int> definedAt(charset.size(), 0);
    std::vector<std::string> words;
    // Read as written, not split into words: '#' is ink here, and a glyph may be '#' or '"'.
    SourceWalker walk(source, error);
    while (walk.nextLine()) {
        const std::string& row = walk.text();
        if (row.compare(0, 6, "glyph ") != 0) {
            if (!splitWords(row, words) || !words.empty())
                return walk.fail("expected: glyph <character>");
            continue;
        }
        int line = walk.line();
        std::string name = row.substr(6);
        char c = name == "space" ? ' ' : name.size() == 1 ? name[0] : '\0';
        int cell = c ? font.indexOf(c) : -1;
        if (cell < 0)
            return walk.fail("'" + name + "' is not a character of the charset");
        if (definedAt[cell])
            return walk.fail("'" + name + "' already drawn on line " +
                             std::to_string(definedAt[cell]));
        definedAt[cell] = line;
        std::vector<bool> cellInk;
        for (int y = 0; y < fontCellHeight; ++y) {
            if (!walk.nextLine() || walk.text().size() != fontCellWidth ||
                walk.text().find_first_not_of("#.") != std::string::npos)
                return walk.failAt(line + 1 + y, "expected a row of six '#' or '.' (" +
                                                     std::to_string(fontCellHeight) +
                                                     " rows per glyph)");
            if (walk.text()[0] == '#')
                return walk.fail("the first column must stay empty: the game shows it after the "
                                 "glyph before");
            for (char pixel : walk.text())
                cellInk.push_back(pixel == '#');
        }
        font.ink[cell] = cellInk;
    }
    for (std::size_t cell = 0; cell < charset.size(); ++cell)
        if (!definedAt[cell]) {
            error = source.path + ": no glyph for '" + std::string(1, charset[cell]) + "'";
            return false;
        }
    return true;
}

Image plainFontImage(const FontCells& font) {
    Image image(int(font.charset.size()) * fontCellWidth, fontCellHeight);
    for (std::size_t cell = 0; cell < font.charset.size(); ++cell)
        for (int y = 0; y < fontCellHeight; ++y)
            for (int x = 0; x < fontCellWidth; ++x)
                if (font.inked(int(cell), x, y))
                    image.set(int(cell) * fontCellWidth + x, y, Rgba{255, 255, 255, 255});
    return image;
}

namespace {

// The rows any glyph inks, with one row of rim above and below.
struct InkRows {
    int first = fontCellHeight;
    int last = -1;
};

InkRows inkRows(const FontCells& font) {
    InkRows rows;
    for (std::size_t cell = 0; cell < font.charset.size(); ++cell)
        for (int y = 0; y < fontCellHeight; ++y)
            for (int x = 0; x < fontCellWidth; ++x)
                if (font.inked(int(cell), x, y)) {
                    rows.first = std::min(rows.first, std::max(0, y - 1));
                    rows.last = std::max(rows.last, std::min(fontCellHeight - 1, y + 1));
                }
    return rows;
}

} // namespace

Image animFontImage(const FontCells& font) {
    // Row colours, top to bottom: white tops turning yellow, then gold at the baseline; no red,
    // so the texts stay bright over the red wardens and doors.
    static const Rgba rowColour[fontCellHeight] = {
        {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
        {255, 255, 255, 255}, {255, 255, 205, 255}, {255, 255, 0, 255},   {255, 255, 0, 255},
        {255, 255, 0, 255},   {255, 205, 0, 255},   {255, 205, 0, 255},   {255, 205, 0, 255}};
    const Rgba outline{0, 0, 0, 255};
    const int w = fontCellWidth, h = fontCellHeight;
    const InkRows band = inkRows(font);
    Image image(int(font.charset.size()) * w, h);
    for (std::size_t cell = 0; cell < font.charset.size(); ++cell) {
        // Work in the columns the game shows for this cell: its columns 1 to 5, then the first
        // column of the next cell, where the outline's right edge goes.
        auto inked = [&](int s, int y) {
            return s >= 0 && s < w - 1 && y >= 0 && y < h && font.inked(int(cell), s + 1, y);
        };
        for (int y = 0; y < h; ++y)
            for (int s = 0; s < w; ++s) {
                int x = int(cell) * w + s + 1;
                if (inked(s, y)) {
                    image.set(x, y, rowColour[y]);
                    continue;
                }
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (inked(s + dx, y + dy))
                            image.set(x, y, outline);
                // The column after the glyph is black over the whole height of the lettering,
                // so the next letter, whatever its shape, has a dark edge on its left too. The
                // space, the last cell, has no next cell: its own last column is that edge for
                // the word after it.
                const bool space = font.charset[cell] == ' ';
                if (s == (space ? w - 2 : w - 1) && y >= band.first && y <= band.last)
                    image.set(x, y, outline);
            }
    }
    return image;
}

void drawText(Image& target, const Image& fontImage, const FontCells& font, int x, int y,
              const std::string& text, Rgba colour, Align align, int scale) {
    int width = int(text.size()) * fontCellWidth * scale;
    if (align == Align::Center)
        x -= width / 2;
    else if (align == Align::Right)
        x -= width;
    int slot = 0;
    for (char c : text) {
        int cell = font.indexOf(c);
        if (cell < 0)
            continue; // skipped characters close up, as in the game
        for (int cy = 0; cy < fontCellHeight * scale; ++cy)
            for (int cx = 0; cx < fontCellWidth * scale; ++cx) {
                // The game samples each cell one texel to the right (see font.txt).
                Rgba p = fontImage.at(cell * fontCellWidth + cx / scale + 1, cy / scale);
                if (p.a == 0)
                    continue;
                Rgba tinted{std::uint8_t(p.r * colour.r / 255), std::uint8_t(p.g * colour.g / 255),
                            std::uint8_t(p.b * colour.b / 255), 255};
                target.set(x + slot * fontCellWidth * scale + cx, y + cy, tinted);
            }
        ++slot;
    }
}

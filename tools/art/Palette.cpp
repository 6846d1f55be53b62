/*
 * Reads the palette, which gives one character a colour per line, into two tables indexed by the
 * character's byte value. One table holds the colours and the other tells which characters were
 * given. Both load and parse go through the same line parser, and lookup then serves
 * single-character words.
 */
#include "tools/art/Palette.h"

#include "tools/art/Source.h"

#include <vector>

namespace {

bool allowedChannel(int v) {
    return v == 0 || v == 205 || v == 255;
}

bool parseLines(const SourceFile& source, std::array<Rgba, 256>& colours,
                std::array<bool, 256>& defined, std::string& error) {
    colours.fill(Rgba{});
    defined.fill(false);
    // Marking '.' beforehand also makes a line for it fail as given twice, so it stays
    // transparent.
    defined['.'] = true; // transparent
    SourceWalker walk(source, error);
    while (walk.nextWords()) {
        const std::vector<std::string>& words = walk.words();
        if (words.size() != 4 || words[0].size() != 1)
            return walk.fail("expected: <character> <red> <green> <blue>");
        int rgb[3];
        for (int i = 0; i < 3; ++i)
            if (!walk.number(std::size_t(i) + 1, rgb[i]))
                return false;
        // A plain char may be negative for bytes above 127, which would index outside the tables.
        unsigned char c = static_cast<unsigned char>(words[0][0]);
        if (defined[c])
            return walk.fail(std::string("character '") + char(c) + "' given twice");
        // Checked while still int, because the cast below would turn 256 into 0.
        for (int v : rgb)
            if (!allowedChannel(v))
                return walk.fail("channel values must be 0, 205 or 255");
        colours[c] = Rgba{std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2]), 255};
        defined[c] = true;
    }
    // The loop ends both at the end of the source and on an error, and failed() tells them apart.
    return !walk.failed();
}

} // namespace

bool Palette::load(const std::string& path, std::string& error) {
    SourceFile source;
    if (!source.load(path, error))
        return false;
    return parseLines(source, colours, defined, error);
}

bool Palette::parse(const SourceFile& source, std::string& error) {
    return parseLines(source, colours, defined, error);
}

bool Palette::lookup(const std::string& word, Rgba& colour) const {
    if (word.size() != 1 || !has(word[0]))
        return false;
    // The parameter hides the method of the same name, hence this->. On false the parameter keeps
    // its old value.
    colour = this->colour(word[0]);
    return true;
}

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
    defined['.'] = true; // transparent
    std::vector<std::string> words;
    for (std::size_t i = 0; i < source.lines.size(); ++i) {
        int line = int(i) + 1;
        if (!splitWords(source.lines[i], words)) {
            error = source.where(line, "unclosed quote");
            return false;
        }
        if (words.empty())
            continue;
        int rgb[3];
        if (words.size() != 4 || words[0].size() != 1 || !parseInt(words[1], rgb[0]) ||
            !parseInt(words[2], rgb[1]) || !parseInt(words[3], rgb[2])) {
            error = source.where(line, "expected: <character> <red> <green> <blue>");
            return false;
        }
        unsigned char c = static_cast<unsigned char>(words[0][0]);
        if (defined[c]) {
            error = source.where(line, std::string("character '") + char(c) + "' given twice");
            return false;
        }
        for (int v : rgb)
            if (!allowedChannel(v)) {
                error = source.where(line, "channel values must be 0, 205 or 255");
                return false;
            }
        colours[c] = Rgba{std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2]), 255};
        defined[c] = true;
    }
    return true;
}

} // namespace

bool Palette::load(const std::string& path, std::string& error) {
    SourceFile source;
    if (!source.load(path, error))
        return false;
    return parseLines(source, colours, defined, error);
}

bool Palette::parse(const std::string& path, const std::string& text, std::string& error) {
    SourceFile source;
    source.setText(path, text);
    return parseLines(source, colours, defined, error);
}

bool Palette::lookup(const std::string& word, Rgba& colour) const {
    if (word.size() != 1 || !has(word[0]))
        return false;
    colour = this->colour(word[0]);
    return true;
}

#pragma once

#include "tools/art/Image.h"

#include <array>
#include <string>

struct SourceFile;

// The characters pixel grids are drawn with, each standing for one colour of the game's palette
// (channel values 0, 205 and 255 only) or, for '.', transparency.
class Palette {
  public:
    // Reads "<char> <r> <g> <b>" lines; false with "file:line: ..." in error on a bad line, a
    // channel value outside 0, 205, 255, or a character given twice.
    bool load(const std::string& path, std::string& error);
    // The same for a source already read.
    bool parse(const SourceFile& source, std::string& error);

    bool has(char c) const { return defined[static_cast<unsigned char>(c)]; }
    Rgba colour(char c) const { return colours[static_cast<unsigned char>(c)]; }
    // The colour named by a one-character word; false when the word is not a palette character.
    bool lookup(const std::string& word, Rgba& colour) const;

  private:
    std::array<Rgba, 256> colours{};
    std::array<bool, 256> defined{};
};

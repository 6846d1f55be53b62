#pragma once

#include "tools/art/Image.h"
#include "tools/art/Palette.h"

#include <map>
#include <string>

struct SourceFile;

// One pixel-art source file: a few header lines, then the picture as a grid of palette
// characters, one text row per pixel row.
//
//   # a comment
//   at 65 104        where the picture goes in the sprite sheet (sheet pieces only)
//   size 32 32       the size the grid must have
//   mirror hero-2    instead of a grid: another piece of the same folder, mirrored left to right
//   from key         instead of a grid: another piece, unchanged
//   shift 0 -4       moves a mirrored or copied picture inside its size
//   grid             the rows follow, up to the end of the file
struct PixelPiece {
    std::string name; // the file name without ".txt"
    std::string path;
    bool placed = false; // has an "at" line
    int x = 0;
    int y = 0;
    int width = 0; // from "size", or the grid's own size
    int height = 0;
    std::string mirrorOf; // piece named by "mirror"
    std::string copyOf;   // piece named by "from"
    int shiftX = 0;
    int shiftY = 0;
    int gridLine = 0; // line of the first grid row, for messages
    Image image;      // the grid's pixels, or the resolved copy
};

// Parses one piece; false with "file:line: ..." in error for an unknown keyword, a character
// missing from the palette, ragged rows, or a grid whose size differs from "size".
bool parsePixelPiece(const SourceFile& source, const Palette& palette, PixelPiece& piece,
                     std::string& error);

// Reads every "*.txt" piece of a folder (in name order) and resolves mirrors and copies.
bool loadPixelPieces(const std::string& folder, const Palette& palette,
                     std::map<std::string, PixelPiece>& pieces, std::string& error);

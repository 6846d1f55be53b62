#pragma once

#include "tools/art/FontArt.h"
#include "tools/art/Image.h"
#include "tools/art/Palette.h"
#include "tools/art/PixelGrid.h"

#include <map>
#include <string>

struct SourceFile;

// What a picture description may draw with besides its own commands.
struct PictureContext {
    const Palette* palette = nullptr;
    const FontCells* font = nullptr;
    const Image* fontImage = nullptr;                // the plain (white) font image
    const std::map<std::string, PixelPiece>* pieces; // pixel grids the "sprite" command places
};

// Draws a picture from a description: one command per line, painted in order.
//
//   size 256 192                       first command: the picture's size
//   pattern NAME dither A B LEVEL      a paint: B over A on LEVEL of 16 cells of a 4 x 4 grid
//   pattern NAME vgradient Y0 Y1 A B.. a paint: colours A, B, ... spread from row Y0 to row Y1
//   pattern NAME hgradient X0 X1 A B.. the same from column X0 to X1
//   fill P | rect X Y W H P | disc X Y R P | line X1 Y1 X2 Y2 P | poly P X1 Y1 X2 Y2 X3 Y3 ...
//   stars SEED COUNT X Y W H C...      single pixels at reproducible random places
//   sprite NAME X Y [mirror] [scale N] a pixel grid
//   text X Y P "words" [left|center|right] [scale N] [outline C] [shadow C DX DY]
//
// P is a palette character or a pattern name, C a palette character. False with
// "file:line: ..." in error on an unknown command, a bad number or an unknown colour.
bool drawPicture(const SourceFile& source, const PictureContext& context, Image& picture,
                 std::string& error);

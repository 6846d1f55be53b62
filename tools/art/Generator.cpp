/*
 * Turns a folder of asset sources into the picture and sound files of the output folder.
 * generateAssets runs the steps in order of need: the palette, the fonts, the sprite sheet, then
 * the pictures, which draw on all three, and last the sounds. Each result is written as soon as it
 * is made. The first failing step fills error and ends the run, so files written before it stay in
 * the output folder.
 */
#include "tools/art/Generator.h"

#include "data/OutputFile.h"

#include "data/AssetNames.h"
#include "tools/art/FontArt.h"
#include "tools/art/Image.h"
#include "tools/art/Palette.h"
#include "tools/art/Picture.h"
#include "tools/art/PixelGrid.h"
#include "tools/art/Source.h"
#include "tools/art/Synth.h"

#include "ui/BMPFont.h"
#include "ui/SpriteSheet.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The pictures made from descriptions, with the size the game relies on (0 = any).
struct PictureOutput {
    // Relative to the sources' pictures folder, while output is relative to the output folder.
    const char* source;
    const char* output;
    int width;
    int height;
};
const PictureOutput pictureOutputs[] = {
    {"valdrune.txt", asset::icon, 32, 32}, {"title.txt", asset::title, 256, 192},
    {"band.txt", asset::band, 0, 0},       {"intro.txt", asset::intro, 256, 192},
    {"win.txt", asset::win, 256, 192},
};

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                std::string& error) {
    // Written whole or not at all: a full disk or the file-size limit leaves the old file.
    std::string fault;
    if (!writeWholeFile(path, std::string(bytes.begin(), bytes.end()), fault)) {
        error = path + ": cannot be written (" + fault + ")";
        return false;
    }
    return true;
}

// The PNG is encoded in memory first, so a failed compression leaves an existing file at path
// untouched.
bool writePicture(const std::string& path, const Image& picture, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!encodePng(picture, bytes)) {
        error = path + ": cannot be compressed";
        return false;
    }
    return writeBytes(path, bytes, error);
}

bool buildSheet(const std::map<std::string, PixelPiece>& pieces, Image& sheet, std::string& error) {
    // Starts fully transparent, and stays so wherever no piece puts an opaque pixel.
    sheet = Image(spriteSheet::width, spriteSheet::height);
    // Name order decides which piece wins where regions share pixels; only opaque pixels count.
    for (const auto& [name, piece] : pieces) {
        // Checked here and not for the pictures' own grids, which generateAssets loads with the
        // same loadPixelPieces but never passes to this function.
        if (!piece.placed) {
            error = piece.path + ":1: a sheet piece needs an 'at' line";
            return false;
        }
        // blit would silently drop pixels beyond the edge, so a piece that sticks out has to be
        // caught before it. One that ends exactly at the edge fits.
        if (piece.x < 0 || piece.y < 0 || piece.x + piece.width > spriteSheet::width ||
            piece.y + piece.height > spriteSheet::height) {
            error = piece.path + ":1: the piece does not fit in the " +
                    std::to_string(spriteSheet::width) + " x " +
                    std::to_string(spriteSheet::height) + " sheet";
            return false;
        }
        sheet.blit(piece.image, piece.x, piece.y);
    }
    return true;
}

bool makeFonts(const std::string& src, const std::string& out, FontCells& font, Image& plain,
               std::string& error) {
    SourceFile source;
    if (!source.load(src + "/fonts/font.txt", error) ||
        !parseFont(source, fontCharset, font, error))
        return false;
    // Handed back to the caller besides being written, because the pictures get this image through
    // their PictureContext.
    plain = plainFontImage(font);
    return writePicture(out + "/" + asset::font, plain, error) &&
           writePicture(out + "/" + asset::animFont, animFontImage(font), error);
}

bool makePictures(const std::string& src, const std::string& out, const PictureContext& context,
                  std::string& error) {
    for (const PictureOutput& entry : pictureOutputs) {
        SourceFile source;
        Image picture;
        if (!source.load(src + "/pictures/" + entry.source, error) ||
            !drawPicture(source, context, picture, error))
            return false;
        // The width alone decides whether the size is checked, so an entry of width 0, like the
        // band, may have any height too.
        if (entry.width && (picture.width != entry.width || picture.height != entry.height)) {
            error = source.where(1, std::string(entry.output) + " must be " +
                                        std::to_string(entry.width) + " x " +
                                        std::to_string(entry.height));
            return false;
        }
        if (!writePicture(out + "/" + entry.output, picture, error))
            return false;
    }
    return true;
}

bool makeSounds(const std::string& src, const std::string& out, std::string& error) {
    // The index ties source to output: the stem at i names the description, soundFile(i) the file
    // made from it.
    for (std::size_t i = 0; i < asset::soundStems.size(); ++i) {
        SourceFile source;
        SoundDescription sound;
        if (!source.load(src + "/sounds/" + asset::soundStems[i] + ".txt", error) ||
            !parseSound(source, sound, error))
            return false;
        if (!writeBytes(out + "/" + asset::soundFile(i), encodeWav(renderSound(sound), soundRate),
                        error))
            return false;
    }
    return true;
}

} // namespace

bool generateAssets(const std::string& src, const std::string& out, std::string& error) {
    std::error_code failure;
    // With the error_code this reports failure instead of throwing, and a folder that already
    // exists is no failure.
    std::filesystem::create_directories(out, failure);
    if (failure) {
        error = out + ": cannot be created";
        return false;
    }

    Palette palette;
    if (!palette.load(src + "/palette.txt", error))
        return false;

    FontCells font;
    Image plainFont;
    if (!makeFonts(src, out, font, plainFont, error))
        return false;

    std::map<std::string, PixelPiece> sheetPieces;
    Image sheet;
    if (!loadPixelPieces(src + "/sprites", palette, sheetPieces, error) ||
        !buildSheet(sheetPieces, sheet, error) ||
        !writePicture(out + "/" + asset::sprites, sheet, error))
        return false;

    // Pictures may place their own grids and the sheet's pieces alike.
    std::map<std::string, PixelPiece> pictureGrids;
    std::string gridFolder = src + "/pictures/pieces";
    // The folder of picture grids is optional; without it, the pictures have the sheet's pieces
    // alone.
    if (std::filesystem::exists(gridFolder) &&
        !loadPixelPieces(gridFolder, palette, pictureGrids, error))
        return false;
    // emplace leaves an existing entry as it is, so on a clash pictureGrids[name] is still the
    // picture's own grid, and the message names that file.
    for (const auto& [name, piece] : sheetPieces)
        if (!pictureGrids.emplace(name, piece).second) {
            error = pictureGrids[name].path + ":1: '" + name + "' is also a sheet piece";
            return false;
        }
    // The context holds bare pointers to these locals, so they must be filled in by now and
    // outlive makePictures.
    PictureContext context{&palette, &font, &plainFont, &pictureGrids};
    if (!makePictures(src, out, context, error))
        return false;

    // Needs nothing from the steps above except the output folder.
    return makeSounds(src, out, error);
}

/*
 * Draws three contact sheets for looking over the generated assets by eye: the sprite regions, the
 * two fonts and the sounds. writePreview creates the output folder, loads the sprite sheet and
 * fonts, and hands them to one page builder after another. The pages are lettered with the plain
 * font, so nothing can be drawn until the fonts are loaded. Each finished page goes through save,
 * which notes its path, and the paths are printed once all three are written.
 */
#include "tools/art/Preview.h"

#include "data/AssetLimits.h"
#include "data/AssetNames.h"
#include "data/InputFile.h"
#include "tools/art/FontArt.h"
#include "tools/art/Image.h"

#include "ui/BMPFont.h"
#include "ui/SpriteSheet.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const Rgba labelColour{205, 205, 205, 255};
const Rgba frameColour{0, 205, 205, 255};

Image cropped(const Image& sheet, const spriteSheet::Region& r) {
    return sheet.crop(r.u, r.v, r.w, r.h);
}

// A grey checker shows which pixels are transparent.
void checker(Image& image, int x, int y, int w, int h, int square) {
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            // Whole-number division turns pixel offsets into square numbers, and the parity of
            // their sum alternates the shades. With square 8, offset (8, 0) is in square (1, 0),
            // sum 1, so it is light.
            bool dark = ((px / square) + (py / square)) % 2 == 0;
            std::uint8_t v = dark ? 40 : 64;
            image.set(x + px, y + py, Rgba{v, v, std::uint8_t(v + 16), 255});
        }
}

// The frame lies inside w x h, on its outermost pixels. To keep a picture uncovered, pass a
// rectangle one pixel larger on each side.
void box(Image& image, int x, int y, int w, int h, Rgba colour) {
    for (int i = 0; i < w; ++i) {
        image.set(x + i, y, colour);
        image.set(x + i, y + h - 1, colour);
    }
    for (int i = 0; i < h; ++i) {
        image.set(x, y + i, colour);
        image.set(x + w - 1, y + i, colour);
    }
}

// One set of cells serves both images, so both fonts must hold the same characters in the same
// order.
struct Fonts {
    FontCells cells;
    Image plain;
    Image anim;
};

// The fonts as generated, with their cells known from the charset.
bool loadFonts(const std::string& assets, Fonts& fonts, std::string& error) {
    if (!readPng(assets + "/" + asset::font, fonts.plain) ||
        !readPng(assets + "/" + asset::animFont, fonts.anim)) {
        error = assets + ": " + asset::font + " or " + asset::animFont + " cannot be read";
        return false;
    }
    fonts.cells.charset = fontCharset;
    return true;
}

// Every region enlarged four times in a labelled grid, over the checker.
Image sheetContactSheet(const Image& sheet, const Fonts& fonts) {
    // The picture starts 26 rows below the top of its cell, which leaves 160 rows, or 40 sprite
    // rows at four times the size; in width 45 sprite pixels fit. Larger regions would run into
    // the next cell.
    const int scale = 4, cellW = 180, cellH = 186, columns = 8;
    // Rounds up so that a partly filled last row gets its space: 17 regions give (17 + 7) / 8 = 3
    // rows.
    int rows = int((std::size(spriteSheet::all) + columns - 1) / columns);
    Image page(columns * cellW + 8, rows * cellH + 24, Rgba{16, 16, 24, 255});
    drawText(page, fonts.plain, fonts.cells, 8, 4,
             "sprites.png regions, enlarged 4 times (checker = transparent)", labelColour);
    for (std::size_t i = 0; i < std::size(spriteSheet::all); ++i) {
        const spriteSheet::Region& r = spriteSheet::all[i];
        // Fills the grid row by row below the title: region 9 is in column 1, row 1, at x = 8 +
        // 180 = 188 and y = 24 + 186 = 210.
        int x = 8 + int(i % columns) * cellW, y = 24 + int(i / columns) * cellH;
        drawText(page, fonts.plain, fonts.cells, x, y, r.name, labelColour);
        char where[48];
        std::snprintf(where, sizeof where, "(%d, %d) %d x %d", r.u, r.v, r.w, r.h);
        drawText(page, fonts.plain, fonts.cells, x, y + 12, where, Rgba{0, 205, 205, 255});
        // The checker has to go down before the region, or it would cover it.
        checker(page, x, y + 26, r.w * scale, r.h * scale, 8);
        page.blit(cropped(sheet, r).scaled(scale), x, y + 26);
        box(page, x - 1, y + 25, r.w * scale + 2, r.h * scale + 2, frameColour);
    }
    return page;
}

// Both fonts: the plain one in each text colour of the game, the floating-text one over the
// floor, a wall and a figure, where it is drawn in play.
Image fontContactSheet(const Image& sheet, const Fonts& fonts) {
    const std::string all = fontCharset;
    // The charset is split to fit the page in two columns. It must have at least 38 characters,
    // since substr throws when the start is past the end.
    const std::string half1 = all.substr(0, 38), half2 = all.substr(38);
    Image page(480, 300, Rgba{0, 0, 0, 255});
    const Rgba colours[] = {{255, 255, 255, 255},
                            {205, 0, 0, 255},
                            {205, 205, 0, 255},
                            {205, 205, 205, 255},
                            {0, 205, 205, 255}};
    int y = 4;
    drawText(page, fonts.plain, fonts.cells, 4, y, "font.png in the game's text colours",
             labelColour);
    y += 16;
    for (const Rgba& c : colours) {
        drawText(page, fonts.plain, fonts.cells, 4, y, half1, c);
        drawText(page, fonts.plain, fonts.cells, 240, y, half2, c);
        y += 13;
    }
    // A pale band stands in for the light pictures; the black text would not show on the black
    // page.
    page.blit(Image(480, 20, Rgba{255, 255, 205, 255}), 0, y);
    drawText(page, fonts.plain, fonts.cells, 4, y + 4, "Press Enter  on the light pictures",
             Rgba{0, 0, 0, 255});
    drawText(page, fonts.plain, fonts.cells, 240, y + 4, "Thanks for playing Valdrune!",
             Rgba{205, 0, 0, 255});
    y += 28;
    drawText(page, fonts.plain, fonts.cells, 4, y, "fontanim.png over the room", labelColour);
    y += 16;
    // A strip of room: floor slabs with a wall behind and a figure in front.
    Image strip(480, 96, Rgba{0, 0, 0, 255});
    for (int i = 0; i < 15; ++i) {
        strip.blit(cropped(sheet, spriteSheet::wallXMinus), i * 32, 0);
        strip.blit(cropped(sheet, spriteSheet::wallYMinus), i * 32 + 16, 0);
    }
    // Slab rows lie 8 pixels apart and every other one is shifted left by 16. The shifted rows
    // start off the strip at -16, so a sixteenth slab is needed to reach the right edge.
    for (int i = 0; i < 16; ++i) {
        const Image floor = cropped(sheet, spriteSheet::cellFloor);
        strip.blit(floor, i * 32 - 16, 32);
        strip.blit(floor, i * 32, 40);
        strip.blit(floor, i * 32 - 16, 48);
        strip.blit(floor, i * 32, 56);
    }
    // The figures come after the floor so that they stand in front of it.
    strip.blit(cropped(sheet, spriteSheet::heroFacings[2]), 40, 30);
    strip.blit(cropped(sheet, spriteSheet::enemies[2][2]), 200, 38);
    page.blit(strip, 0, y);
    const char* lines[] = {"MISS! -2 -14 +5 Level Up!", "- You are DEAD -", half1.c_str(),
                           half2.c_str()};
    int ty = y + 4;
    for (const char* line : lines) {
        drawText(page, fonts.anim, fonts.cells, 8, ty, line, Rgba{255, 255, 255, 255});
        ty += 22;
    }
    return page;
}

// Reads the samples of a 16-bit mono WAV as the generator writes it; false when it is not one.
bool readWav(const std::string& path, std::vector<std::int16_t>& samples) {
    // Within the game's cap for a sound; a FIFO or a device is refused, never waited on.
    std::string bytes, reason;
    if (!readInputFile(path, std::size_t(soundEntryLimit), bytes, reason))
        return false;
    // The size test comes first so that the header bytes exist. Byte 34 holds the low byte of the
    // bits per sample and byte 22 that of the channel count; the samples are taken to start right
    // after the 44 header bytes.
    if (bytes.size() < 44 || bytes[34] != 16 || bytes[22] != 1)
        return false;
    // Two bytes make a sample; an odd byte at the end is dropped by the division.
    samples.resize((bytes.size() - 44) / 2);
    // Samples are stored low byte first. The casts to unsigned matter where char is signed, as a
    // low byte of 0x80 or more would otherwise fill the high byte with ones. Bytes FE FF give
    // 0xFFFE, which is -2.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            std::int16_t(std::uint8_t(bytes[44 + 2 * i]) | (std::uint8_t(bytes[45 + 2 * i]) << 8));
    return true;
}

// Each sound's waveform on a common time scale (1.5 seconds across), with its length and peak.
bool soundContactSheet(const std::string& assets, const Fonts& fonts, Image& page,
                       std::string& error) {
    // The rate is assumed, not read from the header, so lengths and the time scale hold for sounds
    // at 44100 samples a second.
    const int width = 600, rowHeight = 64, rate = 44100;
    const int rows = int(asset::soundStems.size());
    page = Image(width + 120, rows * rowHeight + 24, Rgba{0, 0, 0, 255});
    drawText(page, fonts.plain, fonts.cells, 4, 4,
             "sounds: 1.5 seconds across, full scale top "
             "to bottom",
             labelColour);
    for (int row = 0; row < rows; ++row) {
        std::vector<std::int16_t> samples;
        std::string path = assets + "/" + asset::soundFile(std::size_t(row));
        if (!readWav(path, samples)) {
            error = path + ": not a 16-bit mono WAV";
            return false;
        }
        int top = 24 + row * rowHeight, middle = top + rowHeight / 2;
        // Kept as int because the size of the lowest sample, 32768, does not fit in 16 bits.
        int peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        char label[48];
        std::snprintf(label, sizeof label, "%.2f s", double(samples.size()) / rate);
        drawText(page, fonts.plain, fonts.cells, 4, top + 8, asset::soundStems[std::size_t(row)],
                 labelColour);
        drawText(page, fonts.plain, fonts.cells, 4, top + 22, label, frameColour);
        // Percent of full scale: a peak of 16384 shows as 50.
        std::snprintf(label, sizeof label, "peak %d", peak * 100 / 32767);
        drawText(page, fonts.plain, fonts.cells, 4, top + 36, label, frameColour);
        for (int x = 0; x < width; ++x)
            page.set(110 + x, middle, Rgba{0, 0, 205, 255});
        // 44100 * 1.5 / 600 is 110.25, cut to 110 samples a column. Whatever lies past the last
        // column is not drawn, though the length and peak above count the whole sound.
        std::size_t perColumn = std::size_t(rate * 1.5 / width);
        for (int x = 0; x < width; ++x) {
            std::size_t from = std::size_t(x) * perColumn;
            if (from >= samples.size())
                break;
            // Starting both at 0 ties every column to the middle line, so silence still shows as
            // one pixel.
            int low = 0, high = 0;
            for (std::size_t i = from; i < std::min(samples.size(), from + perColumn); ++i) {
                low = std::min(low, int(samples[i]));
                high = std::max(high, int(samples[i]));
            }
            int half = rowHeight / 2 - 2;
            // Rows grow downwards, so the highest sample gives the upper end. With half = 30, full
            // scale reaches 30 rows either way and stays inside the 64 rows of its band.
            for (int y = middle - high * half / 32767; y <= middle - low * half / 32767; ++y)
                page.set(110 + x, y, Rgba{205, 205, 0, 255});
        }
    }
    return true;
}

bool save(const Image& image, const std::string& path, std::vector<std::string>& written,
          std::string& error) {
    if (!writePng(image, path)) {
        error = path + ": cannot be written";
        return false;
    }
    written.push_back(path);
    return true;
}

} // namespace

bool writePreview(const std::string& assets, const std::string& folder, std::string& error) {
    std::error_code failure;
    // With an error code passed, a failure is reported here instead of thrown. A folder that
    // already exists is not a failure.
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = folder + ": cannot be created";
        return false;
    }
    Image sheet;
    Fonts fonts;
    if (!readPng(assets + "/" + asset::sprites, sheet)) {
        error = assets + "/" + asset::sprites + ": cannot be read";
        return false;
    }
    if (!loadFonts(assets, fonts, error))
        return false;

    std::vector<std::string> written;
    // The first page that cannot be written stops the rest; pages saved before it stay on disk,
    // but no paths are printed.
    if (!save(sheetContactSheet(sheet, fonts), folder + "/sheet.png", written, error) ||
        !save(fontContactSheet(sheet, fonts).scaled(2), folder + "/fonts.png", written, error))
        return false;

    Image sounds;
    // A sound that cannot be read ends the run before sounds.png is written, so a half-drawn page
    // is not saved.
    if (!soundContactSheet(assets, fonts, sounds, error) ||
        !save(sounds, folder + "/sounds.png", written, error))
        return false;

    for (const std::string& path : written)
        std::printf("%s\n", path.c_str());
    return true;
}

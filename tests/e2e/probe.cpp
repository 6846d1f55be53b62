// Pixel facts about screenshots of the game window, for the end-to-end scripts.
//
// A shot is the 768 x 576 window: every logical pixel of the 256 x 192 screen covers 3 x 3 window
// pixels, so each logical pixel is read at the centre of its block. References are the game's own
// data pictures (the band, the sprite sheet, a full-screen picture), never shots of our own making.
//
//   probe band SHOT BAND.png          which of the four menu entries the band lies behind
//   probe bandtext SHOT BAND.png ENTRY  the span of the text drawn over the band at that entry
//   probe picture SHOT PICTURE.png    fraction of the picture's opaque pixels shown at (0, 0)
//   probe hero SHOT SPRITES.png       where the hero sprite is, by facing
//   probe colour SHOT X0 Y0 X1 Y1 R G B   logical pixels of that colour in the rectangle
//   probe diff A B                    how many logical pixels differ, and where
//
// Results go to standard output as "key value" words; the exit status is 0 when the fact was
// found, 2 when it was not, 1 on bad arguments or unreadable files.

#include "ui/SpriteSheet.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int scale = 3;
constexpr int logicalWidth = 256;
constexpr int logicalHeight = 192;
constexpr int tolerance = 8; // per channel; the window shows the data's colours exactly

// Band placement of the main menu: left 71, top 79 + 16 per entry.
constexpr int bandLeft = 71;
constexpr int bandTop = 79;
constexpr int entrySpacing = 16;
constexpr int entryCount = 4;

// The hero's regions of the sprite sheet by facing 0..3, then the dead hero.
constexpr spriteSheet::Region heroRegions[5] = {
    spriteSheet::heroFacings[0], spriteSheet::heroFacings[1], spriteSheet::heroFacings[2],
    spriteSheet::heroFacings[3], spriteSheet::deadHero};
constexpr int figureSize = spriteSheet::figureSize;

bool near(const sf::Color& a, const sf::Color& b) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool load(const char* path, sf::Image& image) {
    if (image.loadFromFile(path))
        return true;
    std::fprintf(stderr, "probe: cannot read %s\n", path);
    return false;
}

// A window shot read in logical pixels.
struct Shot {
    sf::Image image;

    bool load(const char* path) {
        if (!::load(path, image))
            return false;
        if (image.getSize().x != logicalWidth * scale ||
            image.getSize().y != logicalHeight * scale) {
            std::fprintf(stderr, "probe: %s is %ux%u, not the 768x576 window\n", path,
                         image.getSize().x, image.getSize().y);
            return false;
        }
        return true;
    }
    bool inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < logicalWidth && y < logicalHeight;
    }
    sf::Color at(int x, int y) const {
        return image.getPixel(static_cast<unsigned>(x * scale + 1),
                              static_cast<unsigned>(y * scale + 1));
    }
};

// The opaque pixels of a region of a data picture, the pattern looked for in a shot.
struct Pattern {
    struct Pixel {
        int i, j;
        sf::Color colour;
    };
    std::vector<Pixel> pixels;

    Pattern(const sf::Image& picture, int u, int v, int w, int h) {
        const int pw = static_cast<int>(picture.getSize().x);
        const int ph = static_cast<int>(picture.getSize().y);
        for (int j = 0; j < h && v + j < ph; ++j)
            for (int i = 0; i < w && u + i < pw; ++i) {
                const sf::Color c =
                    picture.getPixel(static_cast<unsigned>(u + i), static_cast<unsigned>(v + j));
                if (c.a == 255)
                    pixels.push_back({i, j, c});
            }
    }
};

// Fraction of the pattern's pixels that the shot shows with the pattern at logical (x, y); pixels
// off the screen count as mismatches. Gives up (returning 0) as soon as it cannot reach the floor.
double matchAt(const Shot& shot, const Pattern& pattern, int x, int y, double floor = 0.0) {
    const int total = static_cast<int>(pattern.pixels.size());
    if (total == 0)
        return 0.0;
    const int allowedMisses = static_cast<int>((1.0 - floor) * total);
    int missed = 0;
    for (const Pattern::Pixel& p : pattern.pixels) {
        if (shot.inside(x + p.i, y + p.j) && near(shot.at(x + p.i, y + p.j), p.colour))
            continue;
        if (++missed > allowedMisses && floor > 0.0)
            return 0.0;
    }
    return static_cast<double>(total - missed) / total;
}

int band(const Shot& shot, const sf::Image& bandPicture) {
    const int w = static_cast<int>(bandPicture.getSize().x) - 2;
    const int h = static_cast<int>(bandPicture.getSize().y) - 2;
    if (w <= 0 || h <= 0) {
        std::fprintf(stderr, "probe: the band picture is too small\n");
        return 1;
    }
    const Pattern pattern(bandPicture, 1, 1, w, h);
    int selected = -1;
    int clear = 0;
    for (int entry = 0; entry < entryCount; ++entry) {
        const double score = matchAt(shot, pattern, bandLeft, bandTop + entrySpacing * entry);
        std::printf("entry%d %.3f\n", entry, score);
        // The entry's text covers part of the band; the rest must show.
        if (score >= 0.5) {
            selected = entry;
            ++clear;
        }
    }
    std::printf("selected %d\n", clear == 1 ? selected : -1);
    return clear == 1 ? 0 : 2;
}

// The text over the band shows as the pixels of the band's place that differ from the band.
int bandText(const Shot& shot, const sf::Image& bandPicture, int entry) {
    const int w = static_cast<int>(bandPicture.getSize().x) - 2;
    const int h = static_cast<int>(bandPicture.getSize().y) - 2;
    const int top = bandTop + entrySpacing * entry;
    int left = -1;
    int right = -1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const sf::Color want =
                bandPicture.getPixel(static_cast<unsigned>(1 + i), static_cast<unsigned>(1 + j));
            if (want.a != 255 || !shot.inside(bandLeft + i, top + j) ||
                near(shot.at(bandLeft + i, top + j), want))
                continue;
            left = left < 0 ? bandLeft + i : std::min(left, bandLeft + i);
            right = std::max(right, bandLeft + i);
        }
    std::printf("left %d right %d width %d\n", left, right, left < 0 ? 0 : right - left + 1);
    return left < 0 ? 2 : 0;
}

int picture(const Shot& shot, const sf::Image& image) {
    const int w = std::min(static_cast<int>(image.getSize().x), logicalWidth);
    const int h = std::min(static_cast<int>(image.getSize().y), logicalHeight);
    const double score = matchAt(shot, Pattern(image, 0, 0, w, h), 0, 0);
    std::printf("match %.3f\n", score);
    return 0;
}

int hero(const Shot& shot, const sf::Image& sprites) {
    double best = 0.0;
    int bestFacing = -1;
    int bestX = 0;
    int bestY = 0;
    for (int facing = 0; facing < 5; ++facing) {
        const spriteSheet::Region& region = heroRegions[facing];
        const Pattern pattern(sprites, region.u, region.v, region.w, region.h);
        for (int y = -figureSize + 1; y < logicalHeight; ++y)
            for (int x = -figureSize + 1; x < logicalWidth; ++x) {
                const double score = matchAt(shot, pattern, x, y, std::max(best, 0.8));
                if (score > best) {
                    best = score;
                    bestFacing = facing;
                    bestX = x;
                    bestY = y;
                }
            }
    }
    std::printf("facing %d x %d y %d match %.3f\n", bestFacing, bestX, bestY, best);
    return best >= 0.9 ? 0 : 2;
}

// The pixels counted and the box around them.
struct PixelBox {
    int count = 0;
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;

    // Pixels are added row by row, left to right.
    void add(int x, int y) {
        ++count;
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x);
        top = top < 0 ? y : top;
        bottom = y;
    }
};

int colour(const Shot& shot, int x0, int y0, int x1, int y1, const sf::Color& want) {
    PixelBox box;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (shot.inside(x, y) && near(shot.at(x, y), want))
                box.add(x, y);
    std::printf("count %d left %d right %d top %d bottom %d\n", box.count, box.left, box.right,
                box.top, box.bottom);
    return box.count > 0 ? 0 : 2;
}

int diff(const Shot& a, const Shot& b) {
    PixelBox box;
    for (int y = 0; y < logicalHeight; ++y)
        for (int x = 0; x < logicalWidth; ++x)
            if (!near(a.at(x, y), b.at(x, y)))
                box.add(x, y);
    std::printf("differ %d left %d right %d top %d bottom %d\n", box.count, box.left, box.right,
                box.top, box.bottom);
    return box.count > 0 ? 0 : 2;
}

int usage() {
    std::fprintf(stderr, "usage: probe band|picture|hero SHOT PNG\n"
                         "       probe bandtext SHOT BAND.png ENTRY\n"
                         "       probe colour SHOT X0 Y0 X1 Y1 R G B\n"
                         "       probe diff A B\n");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return usage();
    const std::string command = argv[1];
    Shot shot;
    if (!shot.load(argv[2]))
        return 1;
    if (command == "colour" && argc == 10) {
        int v[7];
        for (int i = 0; i < 7; ++i)
            v[i] = std::atoi(argv[3 + i]);
        return colour(shot, v[0], v[1], v[2], v[3],
                      sf::Color(static_cast<sf::Uint8>(v[4]), static_cast<sf::Uint8>(v[5]),
                                static_cast<sf::Uint8>(v[6])));
    }
    if (command == "diff" && argc == 4) {
        Shot other;
        return other.load(argv[3]) ? diff(shot, other) : 1;
    }
    if (command == "bandtext" && argc == 5) {
        sf::Image bandPicture;
        return load(argv[3], bandPicture) ? bandText(shot, bandPicture, std::atoi(argv[4])) : 1;
    }
    if (argc != 4)
        return usage();
    sf::Image reference;
    if (!load(argv[3], reference))
        return 1;
    if (command == "band")
        return band(shot, reference);
    if (command == "picture")
        return picture(shot, reference);
    if (command == "hero")
        return hero(shot, reference);
    return usage();
}

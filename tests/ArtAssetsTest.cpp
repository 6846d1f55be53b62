// The generated pictures and sounds, as the game opens them from the build's asset folder.
#include "data/AssetNames.h"
#include "tools/art/Palette.h"
#include "tools/art/PixelGrid.h"
#include "ui/BMPFont.h"
#include "ui/SpriteSheet.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

namespace spriteSheet {
static void PrintTo(const Region& r, std::ostream* os) {
    *os << r.name;
}
} // namespace spriteSheet

namespace {

const std::string assetDir = VALDRUNE_BUILD_DIR "/assets-out/";

sf::Image loadPicture(const std::string& name) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(assetDir + name)) << name;
    return image;
}

struct PictureCase {
    const char* file;
    unsigned minWidth, minHeight; // at least this large
    bool exact;                   // and exactly this size
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.file;
}

class GeneratedPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(GeneratedPicture, LoadsWithTheSizeTheGameNeeds) {
    const PictureCase& c = GetParam();
    sf::Image image = loadPicture(c.file);
    sf::Vector2u size = image.getSize();
    if (c.exact) {
        EXPECT_EQ(size.x, c.minWidth);
        EXPECT_EQ(size.y, c.minHeight);
    } else {
        EXPECT_GE(size.x, c.minWidth);
        EXPECT_GE(size.y, c.minHeight);
    }
}

// Only the palette's channel values, and either fully opaque or fully transparent pixels.
TEST_P(GeneratedPicture, UsesOnlyThePalette) {
    sf::Image image = loadPicture(GetParam().file);
    const sf::Uint8* p = image.getPixelsPtr();
    std::size_t count = std::size_t(image.getSize().x) * image.getSize().y;
    auto allowed = [](sf::Uint8 v) { return v == 0 || v == 205 || v == 255; };
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        if (p[3] == 0)
            continue;
        ASSERT_EQ(p[3], 255) << "pixel " << i;
        ASSERT_TRUE(allowed(p[0]) && allowed(p[1]) && allowed(p[2]))
            << "pixel " << i << " is " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Art, GeneratedPicture,
    ::testing::Values(PictureCase{asset::icon, 32, 32, true},
                      PictureCase{asset::title, 256, 192, true},
                      PictureCase{asset::intro, 256, 192, true},
                      PictureCase{asset::win, 256, 192, true},
                      // the band, shown without its border from x 71, reaches past x 185
                      PictureCase{asset::band, 116, 14, false},
                      PictureCase{asset::font, 75 * fontCellWidth, fontCellHeight, false},
                      PictureCase{asset::animFont, 75 * fontCellWidth, fontCellHeight, false},
                      PictureCase{asset::sprites, spriteSheet::width, spriteSheet::height, false}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

class FontImage : public ::testing::TestWithParam<const char*> {};

TEST_P(FontImage, EveryCellButTheSpaceHasInk) {
    sf::Image image = loadPicture(GetParam());
    const std::string charset = fontCharset;
    ASSERT_EQ(charset.size(), 75u);
    for (std::size_t cell = 0; cell < charset.size(); ++cell) {
        int inked = 0, coloured = 0;
        for (int y = 0; y < fontCellHeight; ++y)
            for (int x = 0; x < fontCellWidth; ++x) {
                const sf::Color c =
                    image.getPixel(unsigned(int(cell) * fontCellWidth + x), unsigned(y));
                inked += c.a != 0;
                // The animated font's space holds only the dark edge of the word after it.
                coloured += c.a != 0 && (c.r != 0 || c.g != 0 || c.b != 0);
            }
        if (charset[cell] == ' ')
            EXPECT_EQ(coloured, 0) << "the space";
        else
            EXPECT_GT(inked, 0) << "'" << charset[cell] << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Art, FontImage, ::testing::Values(asset::font, asset::animFont),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Texts the game draws over the pictures must read: light text on dark, dark text on light.
struct AreaCase {
    const char* name;
    const char* file;
    unsigned x, y, w, h;
    bool light; // true: black or red text goes here; false: yellow or red text
};

double meanLightness(const sf::Image& image, const AreaCase& a) {
    double sum = 0;
    for (unsigned y = a.y; y < a.y + a.h; ++y)
        for (unsigned x = a.x; x < a.x + a.w; ++x) {
            sf::Color c = image.getPixel(x, y);
            sum += (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) * c.a / 255.0;
        }
    return sum / (a.w * a.h);
}

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class TextBackground : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TextBackground, ContrastsWithTheText) {
    const AreaCase& a = GetParam();
    sf::Image image = loadPicture(a.file);
    double lightness = meanLightness(image, a);
    if (a.light)
        EXPECT_GT(lightness, 190.0);
    else
        EXPECT_LT(lightness, 50.0);
}

INSTANTIATE_TEST_SUITE_P(
    Art, TextBackground,
    ::testing::Values(AreaCase{"MenuEntries", asset::title, 95, 76, 66, 66, false},
                      AreaCase{"CreditLines", asset::title, 71, 78, 114, 84, false},
                      AreaCase{"Band", asset::band, 1, 1, 114, 12, true},
                      AreaCase{"IntroPressEnter", asset::intro, 95, 167, 66, 12, true},
                      AreaCase{"EndingLines", asset::win, 14, 60, 228, 84, true},
                      AreaCase{"EndingPressEnter", asset::win, 95, 167, 66, 12, true}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

class SheetRegion : public ::testing::TestWithParam<spriteSheet::Region> {};

// Every region the room drawing reads from the sprite sheet.
TEST_P(SheetRegion, LiesInsideTheSheetAndShowsSomething) {
    static const sf::Image sheet = loadPicture(asset::sprites);
    const spriteSheet::Region& r = GetParam();
    ASSERT_LE(unsigned(r.u + r.w), sheet.getSize().x);
    ASSERT_LE(unsigned(r.v + r.h), sheet.getSize().y);
    int opaque = 0;
    for (int y = r.v; y < r.v + r.h; ++y)
        for (int x = r.u; x < r.u + r.w; ++x)
            opaque += sheet.getPixel(unsigned(x), unsigned(y)).a != 0;
    EXPECT_GT(opaque, 0);
}

// The room drawing leaves out an object lying under a later one of the same picture: exact only
// while no pixel of a picture is partly transparent, which would blend once more for each object.
TEST_P(SheetRegion, IsOpaqueOrClearPixelByPixel) {
    static const sf::Image sheet = loadPicture(asset::sprites);
    const spriteSheet::Region& r = GetParam();
    int partial = 0;
    for (int y = r.v; y < r.v + r.h; ++y)
        for (int x = r.u; x < r.u + r.w; ++x) {
            const sf::Uint8 alpha = sheet.getPixel(unsigned(x), unsigned(y)).a;
            partial += alpha != 0 && alpha != 255;
        }
    EXPECT_EQ(partial, 0);
}

INSTANTIATE_TEST_SUITE_P(Art, SheetRegion, ::testing::ValuesIn(spriteSheet::all),
                         [](const ::testing::TestParamInfo<spriteSheet::Region>& info) {
                             return std::string(info.param.name);
                         });

using Place = std::tuple<int, int, int, int>; // u, v, w, h

std::string describe(const Place& place) {
    const auto& [u, v, w, h] = place;
    return "(" + std::to_string(u) + ", " + std::to_string(v) + ") " + std::to_string(w) + " x " +
           std::to_string(h);
}

// The sprite sources say where each piece goes on the sheet, the table where the game reads it:
// a piece moved in one and not the other leaves the game drawing whatever lies at the old place.
TEST(SheetRegions, AreWhereTheSpriteSourcesPlaceThePieces) {
    const std::string sources = VALDRUNE_SOURCE_DIR "/assets";
    Palette palette;
    std::map<std::string, PixelPiece> pieces;
    std::string error;
    ASSERT_TRUE(palette.load(sources + "/palette.txt", error)) << error;
    ASSERT_TRUE(loadPixelPieces(sources + "/sprites", palette, pieces, error)) << error;
    std::map<Place, std::string> placed;
    for (const auto& [name, piece] : pieces)
        placed[{piece.x, piece.y, piece.width, piece.height}] = name;

    std::map<Place, std::string> read;
    for (const spriteSheet::Region& r : spriteSheet::all) {
        const Place place{r.u, r.v, r.w, r.h};
        const auto [at, added] = read.emplace(place, r.name);
        EXPECT_TRUE(added) << r.name << " and " << at->second << " are one place";
        EXPECT_TRUE(placed.count(place))
            << r.name << " at " << describe(place) << " is where no sprite source lies";
    }
    for (const auto& [place, name] : placed)
        EXPECT_TRUE(read.count(place))
            << "sprites/" << name << ".txt at " << describe(place) << " is no region of the table";
}

// Every pixel of each strip of the sheet is fully transparent.
template <std::size_t N>
void expectTransparent(const sf::Image& sheet, const spriteSheet::Region (&strips)[N]) {
    for (const spriteSheet::Region& strip : strips)
        for (int y = strip.v; y < strip.v + strip.h; ++y)
            for (int x = strip.u; x < strip.u + strip.w; ++x)
                EXPECT_EQ(sheet.getPixel(unsigned(x), unsigned(y)).a, 0)
                    << strip.name << " at " << x << ", " << y;
}

// The pixels two regions share; empty (w or h 0) when they share none.
spriteSheet::Region overlap(const char* name, const spriteSheet::Region& a,
                            const spriteSheet::Region& b) {
    const int u = std::max(a.u, b.u), v = std::max(a.v, b.v);
    const int w = std::min(a.u + a.w, b.u + b.w) - u, h = std::min(a.v + a.h, b.v + b.h) - v;
    return {name, u, v, std::max(w, 0), std::max(h, 0)};
}

// Pixels two regions share are drawn with both; anything there would show as a stray speck in
// one of them, so the strips stay empty. (The frame's flank also overlaps hero facing 1, but only
// with its last rows, which lie below the screen.)
TEST(SheetOverlap, SharedStripsStayEmpty) {
    const sf::Image sheet = loadPicture(asset::sprites);
    const spriteSheet::Region strips[] = {
        overlap("HeroFacing0AndDeadHero", spriteSheet::heroFacings[0], spriteSheet::deadHero),
        overlap("LockedDoorsTowardYMinusAndYPlus", spriteSheet::lockedYMinus,
                spriteSheet::lockedYPlus),
    };
    expectTransparent(sheet, strips);
}

// The open-passage markers on the back edges are drawn before the next cell's wall, which
// covers part of each; an arrow reaching in there would lose its tip in a real room.
TEST(SheetOverlap, BackPassageArrowsStayOutOfTheNextWall) {
    const sf::Image sheet = loadPicture(asset::sprites);
    const spriteSheet::Region& x = spriteSheet::openXMinus;
    const spriteSheet::Region& y = spriteSheet::openYMinus;
    const spriteSheet::Region hidden[] = {
        {"OpenXMinusUnderTheWallOfCellYPlus1", x.u, x.v, 6, x.h},
        {"OpenYMinusUnderTheWallOfCellXPlus1", y.u + y.w - 8, y.v, 8, y.h},
    };
    expectTransparent(sheet, hidden);
}

struct FacingCase {
    const char* name;
    std::array<spriteSheet::Region, 4> facings;
};

void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << c.name;
}

class FigureFacings : public ::testing::TestWithParam<FacingCase> {};

bool samePicture(const sf::Image& sheet, const spriteSheet::Region& a,
                 const spriteSheet::Region& b) {
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (sheet.getPixel(unsigned(a.u + x), unsigned(a.v + y)) !=
                sheet.getPixel(unsigned(b.u + x), unsigned(b.v + y)))
                return false;
    return true;
}

// Facings are drawn as mirrored pairs; a symmetric view would make two of them identical and
// leave the player guessing which way a figure looks.
TEST_P(FigureFacings, EveryFacingLooksDifferent) {
    static const sf::Image sheet = loadPicture(asset::sprites);
    const FacingCase& c = GetParam();
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE(samePicture(sheet, c.facings[a], c.facings[b]))
                << c.name << ": facings " << a << " and " << b << " are the same picture";
}

INSTANTIATE_TEST_SUITE_P(Art, FigureFacings,
                         ::testing::Values(FacingCase{"Hero", spriteSheet::heroFacings},
                                           FacingCase{"Skeleton", spriteSheet::enemies[1]},
                                           FacingCase{"Warden", spriteSheet::enemies[2]}),
                         [](const ::testing::TestParamInfo<FacingCase>& info) {
                             return std::string(info.param.name);
                         });

class GeneratedSound : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedSound, DecodesShortMonoAndBelowFullScale) {
    std::string path = assetDir + GetParam() + ".wav";
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromFile(path));
    EXPECT_EQ(buffer.getChannelCount(), 1u);
    float seconds = buffer.getDuration().asSeconds();
    EXPECT_GT(seconds, 0.03f);
    EXPECT_LT(seconds, 1.4f);

    const sf::Int16* samples = buffer.getSamples();
    std::size_t count = std::size_t(buffer.getSampleCount());
    ASSERT_GT(count, 0u);
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_LT(peak, 32000);
    // The levels leave room for three sounds at once, so the softest sit near a sixth of full
    // scale; below an eighth they would be lost under the others.
    EXPECT_GT(peak, 4000) << "too quiet to hear";
    // Faded at both ends, so starting or ending it does not click.
    EXPECT_LT(std::abs(int(samples[0])), 200);
    EXPECT_LT(std::abs(int(samples[count - 1])), 200);

    std::ifstream file(path, std::ios::binary);
    char header[36] = {};
    file.read(header, sizeof header);
    EXPECT_EQ(header[34], 16) << "16-bit PCM";
}

INSTANTIATE_TEST_SUITE_P(Art, GeneratedSound, ::testing::ValuesIn(asset::soundStems),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace

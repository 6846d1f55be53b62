// The generated pictures and sounds, as the game opens them from the build's asset folder.
#include "data/AssetNames.h"
#include "ui/BMPFont.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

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
    ::testing::Values(
        PictureCase{"valdrune.png", 32, 32, true}, PictureCase{"title.png", 256, 192, true},
        PictureCase{"intro.png", 256, 192, true}, PictureCase{"win.png", 256, 192, true},
        // the band, shown without its border from x 71, reaches past x 185
        PictureCase{"band.png", 116, 14, false}, PictureCase{"font.png", 450, 12, false},
        PictureCase{"fontanim.png", 450, 12, false}, PictureCase{"sprites.png", 257, 288, false}),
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
        int inked = 0;
        for (unsigned y = 0; y < 12; ++y)
            for (unsigned x = 0; x < 6; ++x)
                inked += image.getPixel(unsigned(cell) * 6 + x, y).a != 0;
        if (charset[cell] == ' ')
            EXPECT_EQ(inked, 0) << "the space";
        else
            EXPECT_GT(inked, 0) << "'" << charset[cell] << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Art, FontImage, ::testing::Values("font.png", "fontanim.png"),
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
    ::testing::Values(AreaCase{"MenuEntries", "title.png", 95, 76, 66, 66, false},
                      AreaCase{"CreditLines", "title.png", 71, 78, 114, 84, false},
                      AreaCase{"Band", "band.png", 1, 1, 114, 12, true},
                      AreaCase{"IntroPressEnter", "intro.png", 95, 167, 66, 12, true},
                      AreaCase{"EndingLines", "win.png", 14, 60, 228, 84, true},
                      AreaCase{"EndingPressEnter", "win.png", 95, 167, 66, 12, true}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

// Every region the room drawing reads from the sprite sheet.
struct RegionCase {
    const char* name;
    unsigned u, v, w, h;
};

void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(SheetRegion, LiesInsideTheSheetAndShowsSomething) {
    static const sf::Image sheet = loadPicture("sprites.png");
    const RegionCase& r = GetParam();
    ASSERT_LE(r.u + r.w, sheet.getSize().x);
    ASSERT_LE(r.v + r.h, sheet.getSize().y);
    int opaque = 0;
    for (unsigned y = r.v; y < r.v + r.h; ++y)
        for (unsigned x = r.u; x < r.u + r.w; ++x)
            opaque += sheet.getPixel(x, y).a != 0;
    EXPECT_GT(opaque, 0);
}

const RegionCase sheetRegions[] = {
    {"Floor", 0, 0, 32, 24},
    {"StairsFloorXMinus", 96, 0, 32, 24},
    {"StairsFloorYMinus", 128, 0, 32, 24},
    {"OpenXMinus", 80, 0, 16, 16},
    {"OpenYMinus", 64, 0, 16, 16},
    {"OpenXPlus", 32, 0, 16, 16},
    {"OpenYPlus", 48, 0, 16, 16},
    {"WallXMinus", 0, 24, 16, 40},
    {"WallYMinus", 16, 24, 16, 40},
    {"PassageXMinus", 64, 24, 16, 40},
    {"PassageYMinus", 80, 24, 16, 40},
    {"StairsWallXMinus", 96, 24, 16, 40},
    {"StairsWallYMinus", 112, 24, 16, 40},
    {"DoorXMinus", 32, 24, 16, 40},
    {"DoorYMinus", 48, 24, 16, 40},
    {"LockedXMinus", 32, 64, 16, 40},
    {"LockedYMinus", 48, 65, 16, 40},
    {"DoorXPlus", 0, 64, 16, 40},
    {"DoorYPlus", 16, 64, 16, 40},
    {"LockedXPlus", 32, 104, 16, 40},
    {"LockedYPlus", 48, 104, 16, 40},
    {"Hero0", 161, 104, 32, 32},
    {"Hero1", 65, 104, 32, 32},
    {"Hero2", 97, 104, 32, 32},
    {"Hero3", 129, 104, 32, 32},
    {"DeadHero", 191, 104, 32, 32},
    {"Corpse0", 225, 104, 32, 32},
    {"Enemy0Dir0", 97, 224, 32, 32},
    {"Enemy0Dir1", 1, 224, 32, 32},
    {"Enemy0Dir2", 33, 224, 32, 32},
    {"Enemy0Dir3", 65, 224, 32, 32},
    {"Enemy1Dir0", 97, 192, 32, 32},
    {"Enemy1Dir1", 1, 192, 32, 32},
    {"Enemy1Dir2", 33, 192, 32, 32},
    {"Enemy1Dir3", 65, 192, 32, 32},
    {"Enemy2Dir0", 97, 256, 32, 32},
    {"Enemy2Dir1", 1, 256, 32, 32},
    {"Enemy2Dir2", 33, 256, 32, 32},
    {"Enemy2Dir3", 65, 256, 32, 32},
    {"ObjectKey", 0, 152, 16, 16},
    {"ObjectPotion", 16, 152, 16, 16},
    {"ObjectArmour3", 32, 152, 16, 16},
    {"ObjectDefenceBonus", 48, 152, 16, 16},
    {"ObjectWeapon7", 64, 152, 16, 16},
    {"ObjectWeapon8", 80, 152, 16, 16},
    {"ObjectBonus", 96, 152, 16, 16},
    {"ObjectArmour4", 112, 152, 16, 16},
    {"ObjectGoal", 128, 152, 16, 16},
    {"IconWeapon6", 144, 152, 16, 16},
    {"IconKey", 0, 168, 16, 16},
    {"IconHealing", 16, 168, 16, 16},
    {"IconHarmful", 32, 168, 16, 16},
    {"IconArmour4", 48, 168, 16, 16},
    {"IconBonus", 64, 168, 16, 16},
    {"IconGoal", 80, 168, 16, 16},
    {"FrameCorner", 168, 0, 40, 27},
    {"FrameStatus", 216, 0, 8, 32},
    {"FrameFlank", 72, 72, 16, 40},
};

INSTANTIATE_TEST_SUITE_P(Art, SheetRegion, ::testing::ValuesIn(sheetRegions),
                         [](const ::testing::TestParamInfo<RegionCase>& info) {
                             return std::string(info.param.name);
                         });

// Every pixel of each strip of the sheet is fully transparent.
template <std::size_t N>
void expectTransparent(const sf::Image& sheet, const RegionCase (&strips)[N]) {
    for (const RegionCase& strip : strips)
        for (unsigned y = strip.v; y < strip.v + strip.h; ++y)
            for (unsigned x = strip.u; x < strip.u + strip.w; ++x)
                EXPECT_EQ(sheet.getPixel(x, y).a, 0) << strip.name << " at " << x << ", " << y;
}

// Pixels two regions share are drawn with both; anything there would show as a stray speck in
// one of them, so the strips stay empty.
TEST(SheetOverlap, SharedStripsStayEmpty) {
    const sf::Image sheet = loadPicture("sprites.png");
    const RegionCase strips[] = {
        {"HeroFacing0AndDeadHero", 191, 104, 2, 32},
        {"LockedDoorsTowardYMinusAndYPlus", 48, 104, 16, 1},
    };
    expectTransparent(sheet, strips);
}

// The open-passage markers on the back edges are drawn before the next cell's wall, which
// covers part of each; an arrow reaching in there would lose its tip in a real room.
TEST(SheetOverlap, BackPassageArrowsStayOutOfTheNextWall) {
    const sf::Image sheet = loadPicture("sprites.png");
    const RegionCase hidden[] = {
        {"OpenXMinusUnderTheWallOfCellYPlus1", 80, 0, 6, 16},
        {"OpenYMinusUnderTheWallOfCellXPlus1", 72, 0, 8, 16},
    };
    expectTransparent(sheet, hidden);
}

struct FacingCase {
    const char* name;
    unsigned u[4], v; // corners of facings 0..3
};

void PrintTo(const FacingCase& c, std::ostream* os) {
    *os << c.name;
}

class FigureFacings : public ::testing::TestWithParam<FacingCase> {};

bool sameRegion(const sf::Image& sheet, unsigned u1, unsigned u2, unsigned v) {
    for (unsigned y = v; y < v + 32; ++y)
        for (unsigned x = 0; x < 32; ++x)
            if (sheet.getPixel(u1 + x, y) != sheet.getPixel(u2 + x, y))
                return false;
    return true;
}

// Facings are drawn as mirrored pairs; a symmetric view would make two of them identical and
// leave the player guessing which way a figure looks.
TEST_P(FigureFacings, EveryFacingLooksDifferent) {
    static const sf::Image sheet = loadPicture("sprites.png");
    const FacingCase& c = GetParam();
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE(sameRegion(sheet, c.u[a], c.u[b], c.v))
                << c.name << ": facings " << a << " and " << b << " are the same picture";
}

INSTANTIATE_TEST_SUITE_P(Art, FigureFacings,
                         ::testing::Values(FacingCase{"Hero", {161, 65, 97, 129}, 104},
                                           FacingCase{"Skeleton", {97, 1, 33, 65}, 192},
                                           FacingCase{"Demon", {97, 1, 33, 65}, 256}),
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
    EXPECT_GT(peak, 8000) << "too quiet to hear";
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

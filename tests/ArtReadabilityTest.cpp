// What keeps the play screen readable and the sounds clean, measured on the generated files: the
// hero and the enemies against the room, the colours that tell the kinds apart, the floor's lit
// top, the shared corpse against the figures, the animated font's edge, the sounds' offset and
// their headroom together.
#include "tools/art/Source.h"
#include "tools/art/Synth.h"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include "data/AssetNames.h"
#include "ui/BMPFont.h"
#include "ui/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace spriteSheet {
static void PrintTo(const Region& r, std::ostream* out) {
    *out << r.name;
}
} // namespace spriteSheet

namespace {

using spriteSheet::Region;

const std::string assetDir = VALDRUNE_BUILD_DIR "/assets-out/";

const sf::Image& sheet() {
    static const sf::Image image = [] {
        sf::Image loaded;
        EXPECT_TRUE(loaded.loadFromFile(assetDir + asset::sprites));
        return loaded;
    }();
    return image;
}

using Colour = std::tuple<int, int, int>;

Colour colourOf(sf::Color c) {
    return {c.r, c.g, c.b};
}

bool isBlack(sf::Color c) {
    return c.a != 0 && c.r == 0 && c.g == 0 && c.b == 0;
}

// The colours a region is mostly made of (each at least a tenth of its opaque pixels), black aside.
void addMainColours(const Region& r, std::map<Colour, bool>& colours) {
    std::map<Colour, int> count;
    int opaque = 0;
    for (int y = r.v; y < r.v + r.h; ++y)
        for (int x = r.u; x < r.u + r.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(x), unsigned(y));
            if (c.a == 0 || isBlack(c))
                continue;
            ++count[colourOf(c)];
            ++opaque;
        }
    for (const auto& [colour, n] : count)
        if (n * 10 >= opaque)
            colours[colour] = true;
}

// The floor's and the two back walls' main colours.
const std::map<Colour, bool>& roomColours() {
    static const std::map<Colour, bool> colours = [] {
        std::map<Colour, bool> found;
        for (const Region& r :
             {spriteSheet::cellFloor, spriteSheet::wallXMinus, spriteSheet::wallYMinus})
            addMainColours(r, found);
        return found;
    }();
    return colours;
}

// Opaque pixels of a region, those on its edge (beside a transparent pixel or the region's
// border), and the black ones among the edge.
struct EdgeCount {
    int opaque = 0, edge = 0, darkEdge = 0;
};

EdgeCount edgeOf(const Region& r) {
    const auto transparent = [&](int x, int y) {
        return x < r.u || y < r.v || x >= r.u + r.w || y >= r.v + r.h ||
               sheet().getPixel(unsigned(x), unsigned(y)).a == 0;
    };
    EdgeCount count;
    for (int y = r.v; y < r.v + r.h; ++y)
        for (int x = r.u; x < r.u + r.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(x), unsigned(y));
            if (c.a == 0)
                continue;
            ++count.opaque;
            if (transparent(x - 1, y) || transparent(x + 1, y) || transparent(x, y - 1) ||
                transparent(x, y + 1)) {
                ++count.edge;
                count.darkEdge += isBlack(c);
            }
        }
    return count;
}

std::string nameOf(const ::testing::TestParamInfo<Region>& info) {
    return std::string(info.param.name);
}

class HeroAgainstTheRoom : public ::testing::TestWithParam<Region> {};

// A figure with a dark rim and colours of its own reads on any floor, beside any wall or door.
TEST_P(HeroAgainstTheRoom, HasADarkEdgeAndFewOfTheRoomsColours) {
    const Region& r = GetParam();
    ASSERT_FALSE(roomColours().empty());
    int roomColoured = 0;
    for (int y = r.v; y < r.v + r.h; ++y)
        for (int x = r.u; x < r.u + r.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(x), unsigned(y));
            roomColoured += c.a != 0 && roomColours().count(colourOf(c)) > 0;
        }
    const EdgeCount count = edgeOf(r);
    ASSERT_GT(count.opaque, 100) << "an empty region";
    EXPECT_GE(count.darkEdge * 10, count.edge * 9)
        << count.darkEdge << " of " << count.edge << " edge pixels are black";
    EXPECT_LE(roomColoured * 10, count.opaque)
        << roomColoured << " of " << count.opaque << " pixels have the room's colours";
}

INSTANTIATE_TEST_SUITE_P(Art, HeroAgainstTheRoom,
                         ::testing::Values(spriteSheet::heroFacings[0], spriteSheet::heroFacings[1],
                                           spriteSheet::heroFacings[2], spriteSheet::heroFacings[3],
                                           spriteSheet::deadHero),
                         nameOf);

std::vector<Region> enemyPictures() {
    std::vector<Region> pictures;
    for (const auto& facings : spriteSheet::enemies)
        pictures.insert(pictures.end(), facings.begin(), facings.end());
    pictures.push_back(spriteSheet::enemy0Corpse);
    return pictures;
}

class EnemyOutline : public ::testing::TestWithParam<Region> {};

// A white skeleton in front of the white wall, a slime over a hole: only a dark rim all round
// keeps an enemy apart from whatever lies behind it.
TEST_P(EnemyOutline, EveryEdgePixelIsBlack) {
    const EdgeCount count = edgeOf(GetParam());
    ASSERT_GT(count.opaque, 30) << "an empty region";
    EXPECT_EQ(count.darkEdge, count.edge)
        << count.darkEdge << " of " << count.edge << " edge pixels are black";
}

INSTANTIATE_TEST_SUITE_P(Art, EnemyOutline, ::testing::ValuesIn(enemyPictures()), nameOf);

// The colour a region shows most, leaving out black and the room's own colours (the wall around
// a door, the floor under a figure).
Colour dominantColour(const Region& r) {
    std::map<Colour, int> count;
    for (int y = r.v; y < r.v + r.h; ++y)
        for (int x = r.u; x < r.u + r.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(x), unsigned(y));
            if (c.a != 0 && !isBlack(c) && roomColours().count(colourOf(c)) == 0)
                ++count[colourOf(c)];
        }
    Colour best{};
    int most = 0;
    for (const auto& [colour, n] : count)
        if (n > most) {
            most = n;
            best = colour;
        }
    return best;
}

double distance(const Colour& a, const Colour& b) {
    const double dr = std::get<0>(a) - std::get<0>(b), dg = std::get<1>(a) - std::get<1>(b),
                 db = std::get<2>(a) - std::get<2>(b);
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// Hero, each enemy kind, doors and locked doors each wear a colour of their own, so that a
// glance tells them apart even where shapes overlap (a warden in a doorway beside the hero).
TEST(ArtHues, EveryKindOfFigureAndDoorHasItsOwnMainColour) {
    const std::vector<std::pair<std::string, Region>> kinds = {
        {"hero", spriteSheet::heroFacings[2]},      {"slime", spriteSheet::enemies[0][2]},
        {"skeleton", spriteSheet::enemies[1][2]},   {"warden", spriteSheet::enemies[2][2]},
        {"door", spriteSheet::doorXMinus},          {"front door", spriteSheet::doorXPlus},
        {"locked door", spriteSheet::lockedXMinus}, {"front locked door", spriteSheet::lockedXPlus},
    };
    const auto group = [](const std::string& name) {
        return name.find("locked") != std::string::npos ? std::string("locked")
               : name.find("door") != std::string::npos ? std::string("door")
                                                        : name;
    };
    for (std::size_t i = 0; i < kinds.size(); ++i)
        for (std::size_t j = i + 1; j < kinds.size(); ++j) {
            if (group(kinds[i].first) == group(kinds[j].first))
                continue; // the two edges of one kind of door may differ, but need not
            EXPECT_GE(distance(dominantColour(kinds[i].second), dominantColour(kinds[j].second)),
                      150.0)
                << kinds[i].first << " against " << kinds[j].first;
        }
    // A door's two edges agree, so a door reads as the same kind wherever it stands.
    EXPECT_LE(
        distance(dominantColour(spriteSheet::doorXMinus), dominantColour(spriteSheet::doorXPlus)),
        100.0);
    EXPECT_LE(distance(dominantColour(spriteSheet::lockedXMinus),
                       dominantColour(spriteSheet::lockedXPlus)),
              100.0);
}

// The floor slab's top face against its block sides: the top is a lit slab with little black,
// the sides are in shadow, so a missing neighbour shows as a dark pit with a shadowed far wall.
TEST(ArtFloor, TopFaceIsLitAndTheSidesAreInShadow) {
    const Region& r = spriteSheet::cellFloor;
    const auto brightness = [](sf::Color c) { return (c.r + c.g + c.b) / 3.0; };
    int top = 0, topBlack = 0, side = 0;
    double topLight = 0, sideLight = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(r.u + x), unsigned(r.v + y));
            if (c.a == 0)
                continue;
            // The 32 x 16 diamond of the top face, its rim left aside.
            const double across = std::abs(x - 15.5) / 16.0 + std::abs(y - 7.5) / 8.0;
            if (across < 0.8) {
                ++top;
                topBlack += isBlack(c);
                topLight += brightness(c);
            } else if (y >= 17) {
                ++side;
                sideLight += brightness(c);
            }
        }
    ASSERT_GT(top, 100);
    ASSERT_GT(side, 50);
    EXPECT_LE(topBlack * 5, top) << topBlack << " of " << top << " top pixels are black";
    EXPECT_GE(topLight / top, 2.5 * sideLight / side)
        << "top " << topLight / top << ", sides " << sideLight / side;
}

// Relative luminance as WCAG defines it, from the sRGB channels.
double luminance(sf::Color c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The mean luminance of the floor's top face, its rim left aside: what a pit and a figure are
// seen against.
double floorTopLuminance() {
    const Region& r = spriteSheet::cellFloor;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(r.u + x), unsigned(r.v + y));
            if (c.a != 0 && std::abs(x - 15.5) / 16.0 + std::abs(y - 7.5) / 8.0 < 0.8) {
                sum += luminance(c);
                ++count;
            }
        }
    return count ? sum / count : 0.0;
}

// A hole shows the black behind the room: it must stand out from the slabs around it at 3:1 or
// more, the contrast asked of graphical objects.
TEST(ArtFloor, AHoleStandsOutFromTheTopFaceAtThreeToOne) {
    EXPECT_GE(contrast(floorTopLuminance(), 0.0), 3.0) << "top face " << floorTopLuminance();
}

class HeroOnTheFloor : public ::testing::TestWithParam<Region> {};

// The hero's tunic, his main colour, stands out from the floor he walks on at 3:1 or more, and
// his helmet (the first colour from the top, black aside) is worn by no enemy.
TEST_P(HeroOnTheFloor, TunicStandsOutAndTheHelmetIsHisOwn) {
    const Region& r = GetParam();
    const auto [red, green, blue] = dominantColour(r);
    const double tunic = luminance(sf::Color(sf::Uint8(red), sf::Uint8(green), sf::Uint8(blue)));
    EXPECT_GE(contrast(tunic, floorTopLuminance()), 3.0)
        << "tunic " << tunic << ", floor " << floorTopLuminance();
    Colour helmet{-1, -1, -1};
    for (int y = r.v; y < r.v + r.h && std::get<0>(helmet) < 0; ++y)
        for (int x = r.u; x < r.u + r.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(x), unsigned(y));
            if (c.a != 0 && !isBlack(c)) {
                helmet = colourOf(c);
                break;
            }
        }
    ASSERT_GE(std::get<0>(helmet), 0) << "no helmet";
    for (const Region& enemy : enemyPictures())
        for (int y = enemy.v; y < enemy.v + enemy.h; ++y)
            for (int x = enemy.u; x < enemy.u + enemy.w; ++x) {
                const sf::Color c = sheet().getPixel(unsigned(x), unsigned(y));
                EXPECT_FALSE(c.a != 0 && colourOf(c) == helmet)
                    << enemy.name << " wears the helmet's colour at " << x << ", " << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Art, HeroOnTheFloor,
                         ::testing::Values(spriteSheet::heroFacings[0], spriteSheet::heroFacings[1],
                                           spriteSheet::heroFacings[2],
                                           spriteSheet::heroFacings[3]),
                         nameOf);

class ExitArrow : public ::testing::TestWithParam<std::pair<Region, int>> {};

// An open passage's arrow is seen at a glance beside the hero: at least twice the 36 and 27
// coloured pixels the arrows once had (the back ones keep to the columns the next cell's wall
// leaves free), in two tones, ringed in black.
TEST_P(ExitArrow, IsLargeTwoTonedAndOutlined) {
    const auto& [r, least] = GetParam();
    std::map<Colour, int> tones;
    int coloured = 0;
    for (int y = r.v; y < r.v + r.h; ++y)
        for (int x = r.u; x < r.u + r.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(x), unsigned(y));
            if (c.a != 0 && !isBlack(c)) {
                ++coloured;
                ++tones[colourOf(c)];
            }
        }
    EXPECT_GE(coloured, least);
    int strongTones = 0;
    for (const auto& [colour, n] : tones)
        strongTones += n * 5 >= coloured;
    EXPECT_EQ(strongTones, 2) << tones.size() << " colours";
    const EdgeCount count = edgeOf(r);
    EXPECT_EQ(count.darkEdge, count.edge);
}

INSTANTIATE_TEST_SUITE_P(Art, ExitArrow,
                         ::testing::Values(std::pair{spriteSheet::openXPlus, 72},
                                           std::pair{spriteSheet::openYPlus, 72},
                                           std::pair{spriteSheet::openXMinus, 54},
                                           std::pair{spriteSheet::openYMinus, 54}),
                         [](const ::testing::TestParamInfo<std::pair<Region, int>>& info) {
                             return std::string(info.param.first.name);
                         });

// The share of pixels two figures disagree on, among those opaque in either.
double difference(const Region& first, const Region& second) {
    int either = 0, differ = 0;
    for (int y = 0; y < spriteSheet::figureSize; ++y)
        for (int x = 0; x < spriteSheet::figureSize; ++x) {
            const sf::Color a = sheet().getPixel(unsigned(first.u + x), unsigned(first.v + y));
            const sf::Color b = sheet().getPixel(unsigned(second.u + x), unsigned(second.v + y));
            if (a.a == 0 && b.a == 0)
                continue;
            ++either;
            differ += a != b;
        }
    return either ? double(differ) / either : 0.0;
}

// The hero and enemies of type 1 and 2 share one corpse: it must not look like the hero, nor like
// the slime's own remains.
TEST(ArtCorpse, SharedCorpseIsNeitherTheHeroNorTheSlime) {
    const Region& corpse = spriteSheet::deadHero;
    for (const Region& hero : spriteSheet::heroFacings)
        EXPECT_GT(difference(corpse, hero), 0.8) << hero.name;
    EXPECT_GT(difference(corpse, spriteSheet::enemy0Corpse), 0.8) << "the slime's corpse";

    // Nor is it dressed like him: few of its pixels wear his main colours.
    std::map<Colour, bool> heroColours;
    for (const Region& r :
         {spriteSheet::heroFacings[2], spriteSheet::heroFacings[3]}) // front, back
        addMainColours(r, heroColours);
    int opaque = 0, heroColoured = 0;
    for (int y = corpse.v; y < corpse.v + corpse.h; ++y)
        for (int x = corpse.u; x < corpse.u + corpse.w; ++x) {
            const sf::Color c = sheet().getPixel(unsigned(x), unsigned(y));
            if (c.a == 0 || isBlack(c))
                continue;
            ++opaque;
            heroColoured += heroColours.count(colourOf(c)) > 0;
        }
    ASSERT_GT(opaque, 50);
    EXPECT_LE(heroColoured * 5, opaque) << heroColoured << " of " << opaque;
}

// Floating texts are drawn straight over the floor, walls and figures: every coloured pixel of
// the animated font is ringed by black or by more of the glyph within the columns the game shows
// for its cell (columns 1 to 5 and the next cell's column 0), so each glyph has a dark rim above,
// to the right and below it.
TEST(ArtFont, AnimatedGlyphsAreRingedInBlack) {
    sf::Image font;
    ASSERT_TRUE(font.loadFromFile(assetDir + asset::animFont));
    const std::string charset = fontCharset;
    const int w = fontCellWidth, h = fontCellHeight;
    for (std::size_t cell = 0; cell < charset.size(); ++cell) {
        const int first = int(cell) * w + 1;
        // The last cell has no next cell to borrow a column from.
        const int shown = std::min(w, int(font.getSize().x) - first);
        int coloured = 0;
        for (int y = 0; y < h; ++y)
            for (int s = 0; s < shown; ++s) {
                const sf::Color c = font.getPixel(unsigned(first + s), unsigned(y));
                if (c.a == 0 || isBlack(c))
                    continue;
                ++coloured;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int ds = -1; ds <= 1; ++ds) {
                        const int ny = y + dy, ns = s + ds;
                        // Left of the cell lies the character before it, whatever it is.
                        if (ns < 0)
                            continue;
                        const bool inside = ny >= 0 && ny < h && ns < w;
                        EXPECT_TRUE(inside && font.getPixel(unsigned(first + ns), unsigned(ny)).a)
                            << "'" << charset[cell] << "': the pixel at column " << s + 1
                            << ", row " << y << " has no rim at " << ds << ", " << dy;
                    }
            }
        if (charset[cell] != ' ') {
            EXPECT_GT(coloured, 0) << "'" << charset[cell] << "'";
        }
    }
}

// Glyphs fill their five columns, so a letter's left edge has no rim of its own: the column
// shown after each glyph is black over every row the lettering uses, and so gives the next
// letter its left edge; the space's last column does the same for the word after it.
TEST(ArtFont, EveryLetterIsFollowedByADarkColumnTheFullHeightOfTheLettering) {
    sf::Image font;
    ASSERT_TRUE(font.loadFromFile(assetDir + asset::animFont));
    const std::string charset = fontCharset;
    const int w = fontCellWidth, h = fontCellHeight;
    std::vector<bool> lettered(std::size_t(h), false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < int(font.getSize().x); ++x) {
            const sf::Color c = font.getPixel(unsigned(x), unsigned(y));
            lettered[std::size_t(y)] = lettered[std::size_t(y)] || (c.a != 0 && !isBlack(c));
        }
    for (std::size_t cell = 0; cell < charset.size(); ++cell) {
        // The space is the last cell: its own last column stands before the next word.
        const int column = cell + 1 < charset.size() ? int(cell + 1) * w : int(cell + 1) * w - 1;
        for (int y = 0; y < h; ++y)
            if (lettered[std::size_t(y)]) {
                EXPECT_TRUE(isBlack(font.getPixel(unsigned(column), unsigned(y))))
                    << "'" << charset[cell] << "': row " << y;
            }
    }
}

class SoundOffset : public ::testing::TestWithParam<const char*> {};

// An offset is inaudible, but it eats headroom and thumps when a sound starts or is cut off.
TEST_P(SoundOffset, MeanStaysWithinOnePercentOfFullScale) {
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromFile(assetDir + GetParam() + ".wav"));
    const sf::Int16* samples = buffer.getSamples();
    const std::size_t count = std::size_t(buffer.getSampleCount());
    ASSERT_GT(count, 0u);
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += samples[i];
    EXPECT_LT(std::abs(sum / double(count) / 32768.0), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Art, SoundOffset, ::testing::ValuesIn(asset::soundStems),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// A kill, a level-up and a pick-up can sound at once: even the loudest three sounds played
// together stay below full scale, so the mix never clips.
TEST(ArtMix, TheLoudestThreeSoundsTogetherStayBelowFullScale) {
    std::vector<double> peaks;
    for (const char* stem : asset::soundStems) {
        sf::SoundBuffer buffer;
        ASSERT_TRUE(buffer.loadFromFile(assetDir + stem + ".wav")) << stem;
        const sf::Int16* samples = buffer.getSamples();
        int loudest = 0;
        for (std::size_t i = 0; i < std::size_t(buffer.getSampleCount()); ++i)
            loudest = std::max(loudest, std::abs(int(samples[i])));
        peaks.push_back(loudest / 32768.0);
    }
    ASSERT_GE(peaks.size(), 3u);
    std::sort(peaks.rbegin(), peaks.rend());
    EXPECT_LT(peaks[0] + peaks[1] + peaks[2], 1.0)
        << peaks[0] << " + " << peaks[1] << " + " << peaks[2];
}

// The synthesiser itself centres a narrow pulse, whatever its duty sweep.
TEST(ArtSynth, NarrowPulseIsCentred) {
    SoundDescription sound;
    std::string error;
    ASSERT_TRUE(parseSound(
        SourceFile::ofText("pulse.txt", "length 0.3\npeak 0.8\nvoice\nwave square\nduty 0.1 0.3\n"
                                        "duration 0.3\npitch 440\n"),
        sound, error))
        << error;
    std::vector<std::int16_t> samples = renderSound(sound);
    ASSERT_FALSE(samples.empty());
    double sum = 0;
    for (std::int16_t s : samples)
        sum += s;
    EXPECT_LT(std::abs(sum / double(samples.size()) / 32768.0), 0.01);
}

} // namespace

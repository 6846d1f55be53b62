// The art generator: deterministic output, and faulty sources reported with file and line.
#include "data/AssetNames.h"
#include "data/PackFormat.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "tools/art/FontArt.h"
#include "tools/art/Palette.h"
#include "tools/art/Picture.h"
#include "tools/art/PixelGrid.h"
#include "tools/art/Source.h"
#include "tools/art/Synth.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Both paths are joined from adjacent string literals while compiling, so VALDRUNE_BUILD_DIR and
// VALDRUNE_SOURCE_DIR must be defined as quoted strings.
const std::string generator = VALDRUNE_BUILD_DIR "/valdrune-art";
const std::string sources = VALDRUNE_SOURCE_DIR "/assets";

using support::readFile;
using support::TempFolder;

// Runs the generator; returns its exit status and leaves its messages in messages.
int runGenerator(const fs::path& src, const fs::path& out, std::string& messages) {
    // Only the standard error text and the exit status are handed on; what the child prints on
    // standard output is dropped.
    const support::ChildRun run = support::runChild(generator, {src.string(), out.string()});
    messages = run.err;
    return run.status;
}

TEST(ArtGenerator, TwoRunsWriteTheSameBytes) {
    TempFolder firstFolder, secondFolder;
    // These are references into the two TempFolder objects, which must therefore outlive every use
    // of them below.
    const fs::path &first = firstFolder.path, &second = secondFolder.path;
    std::string messages;
    ASSERT_EQ(runGenerator(sources, first, messages), 0) << messages;
    ASSERT_EQ(runGenerator(sources, second, messages), 0) << messages;
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(first)) {
        files.insert(entry.path().filename().string());
        fs::path twin = second / entry.path().filename();
        // An assertion, not an expectation: reading a twin that does not exist would add a second,
        // misleading failure.
        ASSERT_TRUE(fs::exists(twin)) << twin;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(readFile(entry.path()) == readFile(twin)) << entry.path().filename();
    }
    // Every file the game reads but the dungeon, which the build copies beside them.
    std::set<std::string> expected(knownEntryNames().begin(), knownEntryNames().end());
    expected.erase(asset::dungeon);
    // Comparing sets catches both directions: an output the generator forgot and one that no known
    // entry name accounts for.
    EXPECT_EQ(files, expected);
}

TEST(ArtGenerator, BadSourceFailsNamingFileAndLine) {
    TempFolder folder;
    fs::path src = folder.path / "assets";
    // The fault goes into a copy of the real sources, so it is the only difference from the input
    // that the test above expects to succeed.
    fs::copy(sources, src, fs::copy_options::recursive);
    {
        // The inner block closes the stream, which flushes the added lines to disk before they are
        // counted and before the generator reads them.
        std::ofstream broken(src / "sounds" / "hit.txt", std::ios::app);
        broken << "voice\n  wave organ\n";
    }
    int lines = 0;
    std::istringstream text(readFile(src / "sounds" / "hit.txt"));
    for (std::string line; std::getline(text, line);)
        ++lines;
    std::string messages;
    fs::path out = src.parent_path() / "out";
    EXPECT_NE(runGenerator(src, out, messages), 0);
    EXPECT_NE(messages.find("sounds/hit.txt:" + std::to_string(lines) + ":"), std::string::npos)
        << messages;
}

TEST(ArtPreview, WritesEverySheetAndScreen) {
    // Only an unset DISPLAY skips the test; a variable that is set but empty still counts as
    // present.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the screens need a display";
    TempFolder shots;
    const fs::path& folder = shots.path;
    // The sheets come from the art tool, the screens from the game's own scenes.
    const std::vector<std::string> folders = {VALDRUNE_BUILD_DIR "/assets-out", folder.string()};
    // Both tools take the same pair, the built assets first and the folder for the pictures
    // second. The generator needs the word "preview" before them.
    std::vector<std::string> sheets = {"preview"};
    sheets.insert(sheets.end(), folders.begin(), folders.end());
    ASSERT_EQ(support::runChild(generator, sheets).status, 0);
    ASSERT_EQ(support::runChild(VALDRUNE_BUILD_DIR "/valdrune-preview", folders).status, 0);
    for (const char* name : {"sheet", "fonts", "sounds"})
        EXPECT_GT(fs::file_size(folder / (std::string(name) + ".png")), 1000u) << name;
    for (const char* name :
         {"screen-menu", "screen-credits", "screen-intro", "screen-room", "screen-room-dead",
          "screen-fight", "screen-fight-door", "screen-ending"}) {
        sf::Image shot;
        // Loading must succeed before the size and the pixels are looked at, so a failure here
        // ends the test.
        ASSERT_TRUE(shot.loadFromFile((folder / (std::string(name) + ".png")).string())) << name;
        EXPECT_EQ(shot.getSize(), sf::Vector2u(768, 576)) << name;
        // A screen the game really drew, not an empty window.
        std::set<sf::Uint32> colours;
        // Sampling every third pixel both ways gives 256 x 192 = 49152 samples instead of 442368,
        // enough to count colours. The bounds repeat the size expected above and must change with
        // it.
        for (unsigned y = 0; y < 576; y += 3)
            for (unsigned x = 0; x < 768; x += 3)
                colours.insert(shot.getPixel(x, y).toInteger());
        // At least seven different colours are needed to pass.
        EXPECT_GT(colours.size(), 6u) << name;
    }
    EXPECT_FALSE(fs::exists(folder / "preview-data"));
}

// One faulty source of each kind; the message must point at the line that is wrong.
struct FaultCase {
    // In the parameterised suite this becomes the end of the test's name, so there it must be
    // unique and hold only letters, digits and underscores. Elsewhere it just labels a failure.
    const char* name;
    const char* kind; // palette, piece, picture, sound, font
    const char* text;
    // FaultySource matches this as a prefix, while AMissingNumberIsReportedAlikeInEveryKind
    // compares it with the whole message. A glyph that is missing altogether belongs to no line,
    // so its case has no number after the file name.
    const char* where; // expected "file:line:" prefix
};

// Shared by every kind but "palette". Z must stay undefined here, since the cases use it as the
// unknown colour.
const char* const testPalette = "k 0 0 0\nW 255 255 255\nr 205 0 0\n";

// Hands the text to the parser its kind names and returns that parser's own result, leaving the
// message in error. Whatever a text needs around it is built first under EXPECT_TRUE, so a broken
// setup is not mistaken for the expected refusal. A kind that matches none of the names tested
// falls through and is drawn as a picture.
bool parseAs(const FaultCase& c, std::string& error) {
    Palette palette;
    std::string kind = c.kind;
    if (kind == "palette")
        return palette.parse(SourceFile::ofText("palette.txt", c.text), error);
    EXPECT_TRUE(palette.parse(SourceFile::ofText("palette.txt", testPalette), error)) << error;
    if (kind == "piece") {
        PixelPiece piece;
        return parsePixelPiece(SourceFile::ofText("piece.txt", c.text), palette, piece, error);
    }
    if (kind == "sound") {
        SoundDescription sound;
        return parseSound(SourceFile::ofText("sound.txt", c.text), sound, error);
    }
    if (kind == "font") {
        FontCells font;
        // "ab" lists the glyphs the font must have, which is why a text that defines only "a" is
        // refused for lacking 'b'.
        return parseFont(SourceFile::ofText("font.txt", c.text), "ab", font, error);
    }
    FontCells font;
    // A well-formed font with just one glyph: twelve rows of six cells, with the ink in the second
    // column because the first must stay empty. With no 'b' in it, a picture that writes "ab" has
    // to fail.
    std::string glyphs = "glyph a\n";
    for (int i = 0; i < 12; ++i)
        glyphs += ".#....\n";
    EXPECT_TRUE(parseFont(SourceFile::ofText("font.txt", glyphs), "a", font, error)) << error;
    Image fontImage = plainFontImage(font);
    // Left empty, so any sprite a picture names is unknown.
    std::map<std::string, PixelPiece> pieces;
    // The context only points at these locals, so they have to stay alive until drawPicture
    // returns.
    PictureContext context{&palette, &font, &fontImage, &pieces};
    Image picture;
    return drawPicture(SourceFile::ofText("picture.txt", c.text), context, picture, error);
}

// Google Test finds this through argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultySource : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultySource, IsRefusedWithItsLine) {
    std::string error;
    EXPECT_FALSE(parseAs(GetParam(), error));
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the expected place.
    EXPECT_EQ(error.rfind(GetParam().where, 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Art, FaultySource,
    ::testing::Values(
        FaultCase{"PaletteChannelOffPalette", "palette", "k 0 0 0\nx 128 0 0\n", "palette.txt:2:"},
        FaultCase{"PaletteCharacterTwice", "palette", "k 0 0 0\n\nk 0 0 205\n", "palette.txt:3:"},
        FaultCase{"PieceRaggedRow", "piece", "size 2 2\ngrid\nkk\nk\n", "piece.txt:4:"},
        FaultCase{"PieceUnknownColour", "piece", "grid\nkW\nkZ\n", "piece.txt:3:"},
        FaultCase{"PieceWrongSize", "piece", "at 0 0\nsize 3 2\ngrid\nkk\nkk\n", "piece.txt:4:"},
        FaultCase{"PieceUnknownKeyword", "piece", "# fine\nflip\ngrid\nk\n", "piece.txt:2:"},
        FaultCase{"PictureWithoutSize", "picture", "fill k\n", "picture.txt:1:"},
        FaultCase{"PictureUnknownColour", "picture", "size 4 4\nrect 0 0 2 2 Z\n",
                  "picture.txt:2:"},
        FaultCase{"PictureBadNumber", "picture", "size 4 4\n\nrect 0 x 2 2 k\n", "picture.txt:3:"},
        FaultCase{"PictureTextOutsideFont", "picture", "size 8 8\ntext 0 0 W \"ab\"\n",
                  "picture.txt:2:"},
        // Each would cost seconds of drawing for nothing on the picture.
        FaultCase{"PictureLineFarPastThePicture", "picture",
                  "size 8 8\nline 0 0 2147483647 -2147483647 k\n", "picture.txt:2:"},
        FaultCase{"PictureBillionsOfStars", "picture", "size 8 8\nstars 1 2000000000 0 0 8 8 k\n",
                  "picture.txt:2:"},
        FaultCase{"PictureUnknownSprite", "picture", "size 8 8\nsprite ghost 0 0\n",
                  "picture.txt:2:"},
        FaultCase{"SoundKeyBeforeVoice", "sound", "length 0.2\npitch 440\n", "sound.txt:2:"},
        FaultCase{"SoundTooLong", "sound", "length 2.0\nvoice\n", "sound.txt:1:"},
        FaultCase{"SoundVoicePastLength", "sound",
                  "length 0.2\nvoice\nduration 0.1\nvoice\n"
                  "start 0.15\nduration 0.1\n",
                  "sound.txt:4:"},
        FaultCase{"SoundPeakAtFullScale", "sound", "peak 1.0\nvoice\n", "sound.txt:1:"},
        FaultCase{"FontGlyphTooShort", "font", "glyph a\n.#....\n", "font.txt:3:"},
        FaultCase{"FontInkInFirstColumn", "font", "glyph a\n......\n#.....\n", "font.txt:3:"},
        FaultCase{"FontGlyphTwice", "font",
                  "glyph a\n......\n......\n......\n......\n......\n......\n......\n......\n"
                  "......\n......\n......\n......\nglyph a\n",
                  "font.txt:14:"},
        FaultCase{"FontMissingGlyph", "font",
                  "glyph a\n......\n......\n......\n......\n......\n......\n......\n......\n"
                  "......\n......\n......\n......\n",
                  "font.txt: no glyph for 'b'"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Every kind of source words a missing number the same way, naming the command and the word.
TEST(ArtSources, AMissingNumberIsReportedAlikeInEveryKind) {
    // Words are counted after the command, so in "k 0 x 0" the x is word 2. Only the sound asks
    // for "a number" rather than "a whole number", as lengths such as 0.2 are allowed.
    const FaultCase cases[] = {
        {"Palette", "palette", "k 0 x 0\n", "palette.txt:1: 'k' needs a whole number (word 2)"},
        {"Piece", "piece", "at 1 x\ngrid\nk\n", "piece.txt:1: 'at' needs a whole number (word 2)"},
        {"Picture", "picture", "size 4 4\nrect 0 x 2 2 k\n",
         "picture.txt:2: 'rect' needs a whole number (word 2)"},
        {"Sound", "sound", "length short\n", "sound.txt:1: 'length' needs a number (word 1)"}};
    for (const FaultCase& c : cases) {
        std::string error;
        EXPECT_FALSE(parseAs(c, error)) << c.name;
        EXPECT_EQ(error, c.where) << c.name;
    }
}

TEST(ArtPieces, MirrorAndCopyFollowTheirSource) {
    TempFolder pieceFolder;
    const fs::path& folder = pieceFolder.path;
    // Each temporary stream is destroyed at the end of its statement, so the file is closed before
    // the pieces are loaded.
    std::ofstream(folder / "base.txt") << "grid\nkr.\n";
    std::ofstream(folder / "flipped.txt") << "mirror base\n";
    std::ofstream(folder / "moved.txt") << "size 4 2\nfrom base\nshift 1 1\n";
    Palette palette;
    std::string error;
    ASSERT_TRUE(palette.parse(SourceFile::ofText("palette.txt", testPalette), error)) << error;
    std::map<std::string, PixelPiece> pieces;
    ASSERT_TRUE(loadPixelPieces(folder.string(), palette, pieces, error)) << error;

    // The base row "kr." reads ".rk" when mirrored: clear at 0, r at 1, k at 2. Pieces are keyed
    // by file name without ".txt", and indexing the map would add an empty piece if the name were
    // absent.
    const Image& flipped = pieces["flipped"].image;
    EXPECT_EQ(flipped.at(0, 0).a, 0);
    EXPECT_EQ(flipped.at(1, 0), palette.colour('r'));
    EXPECT_EQ(flipped.at(2, 0), palette.colour('k'));
    // The base is laid on a 4 by 2 grid and moved one right and one down, so k goes from (0, 0) to
    // (1, 1) and r from (1, 0) to (2, 1).
    const Image& moved = pieces["moved"].image;
    ASSERT_EQ(moved.width, 4);
    EXPECT_EQ(moved.at(0, 0).a, 0);
    EXPECT_EQ(moved.at(1, 1), palette.colour('k'));
    EXPECT_EQ(moved.at(2, 1), palette.colour('r'));
}

TEST(ArtPieces, CircularCopiesAreRefused) {
    TempFolder pieceFolder;
    const fs::path& folder = pieceFolder.path;
    // Each piece takes its pixels from the other, so neither can be finished first. The loop mixes
    // "from" with "mirror" to show that both count as copying.
    std::ofstream(folder / "a.txt") << "from b\n";
    std::ofstream(folder / "b.txt") << "mirror a\n";
    Palette palette;
    std::string error;
    ASSERT_TRUE(palette.parse(SourceFile::ofText("palette.txt", testPalette), error));
    std::map<std::string, PixelPiece> pieces;
    EXPECT_FALSE(loadPixelPieces(folder.string(), palette, pieces, error));
    EXPECT_NE(error.find("circle"), std::string::npos) << error;
}

TEST(ArtSynth, PeakIsTheRequestedLevelAndTheEndsAreSilent) {
    SoundDescription sound;
    std::string error;
    ASSERT_TRUE(parseSound(
        SourceFile::ofText("loud.txt", "length 0.1\npeak 0.5\nvoice\nwave square\nduration 0.1\n"
                                       "volume 1\nattack 0\nrelease 0\n"),
        sound, error))
        << error;
    std::vector<std::int16_t> samples = renderSound(sound);
    // A sound of 0.1 seconds holds a tenth of the samples of one second.
    ASSERT_EQ(samples.size(), std::size_t(soundRate / 10));
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    // Half of full scale is 0.5 x 32768 = 16384; the tolerance of 2 leaves room for rounding and
    // for scaling by 32767.
    EXPECT_NEAR(peak, 16384, 2);
    // Attack and release are both 0, so the voice brings no fade of its own, and renderSound has
    // to bring the first and last samples to exactly zero itself.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
}

} // namespace

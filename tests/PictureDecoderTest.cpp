#include "support/PngBytes.h"

#include "data/AssetLimits.h"
#include "data/PictureDecoder.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/MemoryInputStream.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using picturetest::deflatedZeros;
using picturetest::png;
using picturetest::PngLayout;
using picturetest::pngWithPixelData;
using picturetest::withPixelDataCut;
using picturetest::withWindowField;

namespace {

struct HeaderCase {
    const char* label;
    std::string bytes;
    bool accepted;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.label;
}

PngLayout layout(std::uint32_t width, std::uint32_t height, int depth, int colour,
                 std::uint64_t pixelBytes, bool interlaced = false, int chunks = 1) {
    PngLayout result;
    result.width = width;
    result.height = height;
    result.bitDepth = depth;
    result.colourType = colour;
    result.pixelBytes = pixelBytes;
    result.interlaced = interlaced;
    result.pixelChunks = chunks;
    return result;
}

std::vector<HeaderCase> headerCases() {
    // The shipped font's size, one bit of grey per pixel: 12 rows of a filter byte and 57 bytes.
    const std::uint64_t fontRows = 12 * (1 + 57);
    const std::string font = png(layout(450, 12, 1, 0, fontRows));
    std::string otherChunkFirst = font;
    otherChunkFirst.replace(12, 4, "tEXt");
    const PngLayout fontHeader = layout(450, 12, 1, 0, 0);
    const std::string fontData = deflatedZeros(fontRows);
    std::string badChecksum = fontData;
    badChecksum.back() ^= 1;
    std::string presetDictionary = fontData;
    unsigned flags = (static_cast<unsigned char>(fontData[1]) & 0xC0) | 0x20;
    flags += 31 - (static_cast<unsigned char>(fontData[0]) * 256 + flags) % 31;
    presetDictionary[1] = static_cast<char>(flags);
    // 1 MiB of zeros behind a 1 x 1 header: a decoder that reads past zlib's refusal inflates
    // all of it.
    const PngLayout onePixel = layout(1, 1, 1, 0, 0);
    const std::string bomb = deflatedZeros(1 << 20);
    const std::string appleChunk = picturetest::chunk("CgBI", std::string(4, '\0'));
    const std::string palette = picturetest::chunk("PLTE", std::string(3, '\0'));
    return {
        {"FontSizedPicture", font, true},
        {"PixelDataOneByteLong", png(layout(450, 12, 1, 0, fontRows + 1)), false},
        {"PixelData64MiBLong", png(layout(450, 12, 1, 0, std::uint64_t(64) << 20)), false},
        {"PixelDataOneByteShort", png(layout(450, 12, 1, 0, fontRows - 1)), false},
        // The pixel data's chunks must follow one another: a chunk between them ends it.
        {"PixelDataOverThreeChunksApart", png(layout(450, 12, 1, 0, fontRows, false, 3)), false},
        {"PixelDataOverThreeChunksOneByteLong", png(layout(450, 12, 1, 0, fontRows + 1, false, 3)),
         false},
        // 3 x 2 RGBA: two rows of a filter byte and 12 bytes.
        {"RgbaRows", png(layout(3, 2, 8, 6, 26)), true},
        {"SixteenBitRgbaRows", png(layout(3, 2, 16, 6, 2 * (1 + 24))), true},
        {"PaletteRows",
         pngWithPixelData(layout(3, 2, 8, 3, 0), deflatedZeros(2 * (1 + 3)), palette), true},
        {"PaletteRowsWithoutThePalette", png(layout(3, 2, 8, 3, 2 * (1 + 3))), false},
        // Interlaced 3 x 2 RGBA: passes 1, 4 and 6 hold one pixel each, pass 7 a row of three.
        {"InterlacedRows", png(layout(3, 2, 8, 6, 3 * (1 + 4) + (1 + 12), true)), true},
        {"InterlacedRowsOneByteLong", png(layout(3, 2, 8, 6, 3 * (1 + 4) + (1 + 12) + 1, true)),
         false},
        // The stream must end, undamaged, within the rows.
        {"PixelDataCutToATenth", withPixelDataCut(font, 10), false},
        {"PixelDataCutInHalf", withPixelDataCut(font, 50), false},
        {"PixelDataCutByOneByte",
         pngWithPixelData(fontHeader, fontData.substr(0, fontData.size() - 1)), false},
        {"PixelDataWhole", pngWithPixelData(fontHeader, fontData), true},
        // The header, the IDAT chunk's length and type, five bytes of its data.
        {"FileEndsInsidePixelData", font.substr(0, 33 + 8 + 5), false},
        {"DamagedChecksum", pngWithPixelData(fontHeader, badChecksum), false},
        {"PresetDictionary", pngWithPixelData(fontHeader, presetDictionary), false},
        {"NoPixelData", font.substr(0, 33) + picturetest::chunk("IEND", ""), false},
        // Chunks after the pixel data are the decoder's too: it makes room for each before
        // reading it.
        {"ChunkPastTheEndAfterThePixelData",
         font.substr(0, font.size() - 12) + std::string("\0\x49\x45\x4eIDATD", 10), false},
        {"NoEndAfterThePixelData", font.substr(0, font.size() - 12), false},
        {"WindowFieldSeven", pngWithPixelData(fontHeader, withWindowField(fontData, 7)), true},
        {"WindowFieldEight", pngWithPixelData(onePixel, withWindowField(bomb, 8)), false},
        {"WindowFieldFifteen", pngWithPixelData(onePixel, withWindowField(bomb, 15)), false},
        {"RawDeflateAfterCgBI",
         pngWithPixelData(onePixel, bomb.substr(2, bomb.size() - 6), appleChunk), false},
        {"WholeStreamAfterCgBI", pngWithPixelData(fontHeader, fontData, appleChunk), false},
        {"SideAtTheCap", png(layout(pictureSideLimit, 1, 1, 0, 1 + pictureSideLimit / 8)), true},
        {"WidthPastTheCap", png(layout(pictureSideLimit + 1, 1, 1, 0, 0)), false},
        {"HeightPastTheCap", png(layout(1, pictureSideLimit + 1, 1, 0, 0)), false},
        {"PixelsAtTheCap", png(layout(1024, 1024, 1, 0, 1024 * (1 + 128))), true},
        {"PixelsPastTheCap", png(layout(1025, 1024, 1, 0, 0)), false},
        {"GigapixelPicture", png(layout(16384, 16384, 1, 0, 0)), false},
        {"ZeroWidth", png(layout(0, 5, 1, 0, 0)), false},
        {"UnknownColourType", png(layout(3, 2, 8, 5, 0)), false},
        // Depths PNG defines only for other colour types: the decoder aborts on their rows.
        {"FourBitRgba", png(layout(3, 50, 4, 6, 50 * (1 + 6))), false},
        {"TwoBitGreyAndAlpha", png(layout(3, 2, 2, 4, 2 * (1 + 2))), false},
        {"SixteenBitPalette", png(layout(3, 2, 16, 3, 2 * (1 + 6))), false},
        {"FourBitPalette",
         pngWithPixelData(layout(3, 2, 4, 3, 0), deflatedZeros(2 * (1 + 2)), palette), true},
        {"TwoBitGrey", png(layout(3, 2, 2, 0, 2 * (1 + 1))), true},
        {"HeaderCutShort", font.substr(0, 28), false},
        {"OtherChunkBeforeTheHeader", otherChunkFirst, false},
        {"NotAPng", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string(40, '\0'),
         false},
        {"Empty", "", false},
    };
}

class PictureDecoder : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureDecoder, DecodesOnlyWholePicturesWithinTheCaps) {
    const HeaderCase& c = GetParam();
    sf::MemoryInputStream stream;
    stream.open(c.bytes.data(), c.bytes.size());
    stream.seek(5); // decoded from the start all the same
    DecodedPicture picture;
    std::string reason;
    EXPECT_EQ(decodePicture(stream, picture, reason), c.accepted) << reason;
    if (c.accepted) {
        EXPECT_EQ(picture.pixels.size(), std::size_t(picture.width) * picture.height * 4);
    } else {
        EXPECT_FALSE(reason.empty());
        EXPECT_TRUE(picture.pixels.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureDecoder, ::testing::ValuesIn(headerCases()),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) {
                             return std::string(info.param.label);
                         });

// Every shipped picture decodes to the pixels SFML's own decoder makes of it, whatever its
// colour type and depth, and leaves a wide margin below its cap.
TEST(ShippedPictures, DecodeAsTheyAreDrawn) {
    int pictures = 0;
    for (const auto& file : std::filesystem::directory_iterator(VALDRUNE_BUILD_DIR "/assets-out")) {
        if (file.path().extension() != ".png")
            continue;
        SCOPED_TRACE(file.path().filename().string());
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        sf::MemoryInputStream stream;
        stream.open(bytes.data(), bytes.size());
        DecodedPicture picture;
        std::string reason;
        ASSERT_TRUE(decodePicture(stream, picture, reason)) << reason;
        sf::Image reference;
        ASSERT_TRUE(reference.loadFromMemory(bytes.data(), bytes.size()));
        ASSERT_EQ(reference.getSize(), sf::Vector2u(picture.width, picture.height));
        EXPECT_TRUE(
            std::equal(picture.pixels.begin(), picture.pixels.end(), reference.getPixelsPtr()));
        EXPECT_LE(static_cast<std::int64_t>(bytes.size()), pictureEntryLimit / 16)
            << "the cap should leave a wide margin";
        ++pictures;
    }
    EXPECT_GT(pictures, 0) << "the build made no pictures";
}

} // namespace

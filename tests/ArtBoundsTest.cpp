// Shapes of the art tool's pictures far beyond the picture are cut to it: they draw what they
// cover and cost no more than the picture.
#include "tools/art/Palette.h"
#include "tools/art/Picture.h"
#include "tools/art/Source.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct HugeShape {
    const char* name;
    const char* shape; // drawn on a 4 x 4 black picture
    const char* same;  // what it must look like, drawn within the picture
};

void PrintTo(const HugeShape& c, std::ostream* os) {
    *os << c.name;
}

bool draw(const std::string& commands, Image& picture, std::string& error) {
    Palette palette;
    if (!palette.parse(SourceFile::ofText("palette.txt", "k 0 0 0\nW 255 255 255\n"), error))
        return false;
    const std::map<std::string, PixelPiece> pieces;
    const PictureContext context{&palette, nullptr, nullptr, &pieces};
    return drawPicture(SourceFile::ofText("picture.txt", "size 4 4\nfill k\n" + commands), context,
                       picture, error);
}

class ArtHugeShape : public ::testing::TestWithParam<HugeShape> {};

TEST_P(ArtHugeShape, DrawsWhatItCoversOfThePicture) {
    Image huge;
    Image small;
    std::string error;
    ASSERT_TRUE(draw(std::string(GetParam().shape) + "\n", huge, error)) << error;
    ASSERT_TRUE(draw(std::string(GetParam().same) + "\n", small, error)) << error;
    EXPECT_TRUE(huge.pixels == small.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Art, ArtHugeShape,
    ::testing::Values(
        HugeShape{"RectOfTwoMillion", "rect -500000 -500000 1000000 1000000 W", "fill W"},
        HugeShape{"RectOfAMillionFromInside", "rect 2 1 1000000 1000000 W", "rect 2 1 2 3 W"},
        HugeShape{"DiscOfFiftyThousand", "disc 240 20 50000 W", "fill W"},
        HugeShape{"DiscOfAMillion", "disc 1000000 -1000000 1000000 W", "fill k"},
        HugeShape{"PolyOfMillions", "poly W -1000000 -1000000 1000000 -1000000 0 1000000",
                  "fill W"}),
    [](const ::testing::TestParamInfo<HugeShape>& info) { return std::string(info.param.name); });

} // namespace

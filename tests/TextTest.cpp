/*
 * Checks the quads that BMPFont::makeText lays out for a string, and that a colour set on the text
 * reaches each vertex. The layout cases give the expected origin and the font cells in order, and
 * the test works out the corners from a quad's index and its cell number. Characters outside the
 * charset get no cell but still take up room in the vertex array, so the text's capacity and its
 * count can differ.
 */
#include "ui/BMPFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct LayoutCase {
    const char* name;
    const char* text;
    int x;
    int align;
    float left;             // where the text's origin lands
    std::vector<int> cells; // the filled quads' font cells, in order
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class TextLayout : public ::testing::TestWithParam<LayoutCase> {
  protected:
    void SetUp() override {
        // Layout needs only the cell size and charset, not the image.
        font.glyphWidth = 6;
        font.glyphHeight = 12;
        font.charset = fontCharset;
    }
    BMPFont font;
};

TEST_P(TextLayout, QuadsSitOneCellApartWithHalfTexelCellCoordinates) {
    const LayoutCase& c = GetParam();
    std::unique_ptr<BMPText> text(font.makeText(c.x, 78, c.text, c.align));

    EXPECT_EQ(text->getPosition(), sf::Vector2f(c.left, 78.f));
    // The length counts skipped characters too: "a#b" has capacity 3 and 12 vertices, but a count
    // of 2.
    const int length = static_cast<int>(std::string(c.text).size());
    ASSERT_EQ(text->capacity, length);
    ASSERT_EQ(text->vertices.getVertexCount(), static_cast<std::size_t>(4 * length));
    EXPECT_EQ(text->vertices.getPrimitiveType(), sf::Quads);
    ASSERT_EQ(text->count, static_cast<int>(c.cells.size()));

    for (int n = 0; n < length; ++n) {
        const sf::Vertex* q = &text->vertices[static_cast<std::size_t>(4 * n)];
        if (n >= text->count) {
            // Left over by skipped characters: no area, draws nothing.
            for (int v = 0; v < 4; ++v) {
                EXPECT_EQ(q[v].position, sf::Vector2f(0, 0)) << "quad " << n;
                EXPECT_EQ(q[v].texCoords, sf::Vector2f(0, 0)) << "quad " << n;
            }
            continue;
        }
        // Filled quads are packed by their own index, not by place in the string, so the b of
        // "a#b" sits at x = 6, not 12. The half texel shifts only the horizontal coordinate: cell
        // 31 starts at 6 * 31 + 0.5 = 186.5.
        const float x0 = 6.f * n;
        const float u0 = 6.f * c.cells[static_cast<std::size_t>(n)] + 0.5f;
        EXPECT_EQ(q[0].position, sf::Vector2f(x0, 0)) << "quad " << n;
        EXPECT_EQ(q[1].position, sf::Vector2f(x0 + 6, 0)) << "quad " << n;
        EXPECT_EQ(q[2].position, sf::Vector2f(x0 + 6, 12)) << "quad " << n;
        EXPECT_EQ(q[3].position, sf::Vector2f(x0, 12)) << "quad " << n;
        EXPECT_EQ(q[0].texCoords, sf::Vector2f(u0, 0)) << "quad " << n;
        EXPECT_EQ(q[1].texCoords, sf::Vector2f(u0 + 6, 0)) << "quad " << n;
        EXPECT_EQ(q[2].texCoords, sf::Vector2f(u0 + 6, 12)) << "quad " << n;
        EXPECT_EQ(q[3].texCoords, sf::Vector2f(u0, 12)) << "quad " << n;
    }
}

// The origin follows from the full string length at 6 a character. "Fullscreen" is 60 wide, so
// centred on 128 it starts at 128 - 30 = 98; "z9+" is 18 wide and, ending at 100, starts at 82.
// "a#b" centred on 100 starts at 100 - 9 = 91, as the skipped character still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayout,
    ::testing::Values(
        LayoutCase{"CenteredMenuEntry",
                   "Fullscreen",
                   128,
                   Center,
                   98.f,
                   {31, 20, 11, 11, 18, 2, 17, 4, 4, 13}},
        LayoutCase{"CaseAndSpaceUseTheirOwnCells", "Ab d", 0, Left, 0.f, {26, 1, 74, 3}},
        LayoutCase{"SkippedCharacterClosesUp", "a#b", 0, Left, 0.f, {0, 1}},
        LayoutCase{"SkippedCharacterStillCountsWhenCentred", "a#b", 100, Center, 91.f, {0, 1}},
        LayoutCase{"RightAlignedEndsAtX", "z9+", 100, Right, 82.f, {25, 61, 73}},
        LayoutCase{"EmptyTextHasNoQuads", "", 50, Center, 50.f, {}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// All 12 vertices are checked, so colouring only the two filled quads would fail on the last four.
TEST(TextColour, ColoursEveryQuadIncludingSkippedOnes) {
    BMPFont font;
    font.glyphWidth = 6;
    font.glyphHeight = 12;
    font.charset = fontCharset;
    std::unique_ptr<BMPText> text(font.makeText(0, 0, "a#b", Left));
    const sf::Color red(205, 0, 0, 255);
    text->setColor(red);
    for (std::size_t i = 0; i < text->vertices.getVertexCount(); ++i)
        EXPECT_EQ(text->vertices[i].color, red) << "vertex " << i;
}

} // namespace

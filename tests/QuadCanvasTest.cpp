// Rooms drawn on the CPU (for tools without a display) have the window's pixels: every room of
// the shipped dungeon, its texts and lines, against the same drawing in a render texture read
// back as the game's window shows it, three times enlarged.
#include "ui/QuadCanvas.h"
#include "data/AssetNames.h"
#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/RoomDrawing.h"
#include "support/TempFolder.h"
#include "ui/BMPFont.h"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned scale = 3;
// The centre of the last of the three enlarged pixels over one drawing pixel, as a part of its
// width. windowPixels keeps that enlarged pixel, so the canvas has to sample at the same spot:
// column 10 is read from enlarged column 32, whose centre lies at 32.5 / 3 = 10.83.
constexpr float lastOfThree = 2.5f / 3.f;

// The checks are EXPECT because ASSERT cannot be used in a function that returns a value, so the
// caller gets a picture even after a failure.
sf::Image loadPicture(const char* name) {
    sf::Image picture;
    DStream stream(VALDRUNE_BUILD_DIR "/data");
    EXPECT_TRUE(stream.open(name)) << name;
    EXPECT_TRUE(picture.loadFromStream(stream)) << name;
    return picture;
}

// The window's view of the drawing: at three times the size, each pixel's last of three.
sf::Image
windowPixels(const std::vector<std::pair<const sf::VertexArray*, const sf::Texture*>>& layers) {
    sf::RenderTexture surface;
    EXPECT_TRUE(surface.create(256 * scale, 192 * scale));
    // Spreads the 256 by 192 drawing units over the 768 by 576 surface, so the vertices keep their
    // own coordinates.
    surface.setView(sf::View(sf::FloatRect(0.f, 0.f, 256.f, 192.f)));
    surface.clear(sf::Color::Black);
    for (const auto& [vertices, texture] : layers)
        surface.draw(*vertices, sf::RenderStates(texture));
    // Finishes the rendering; before this call the texture is not sure to hold the drawn layers.
    surface.display();
    const sf::Image large = surface.getTexture().copyToImage();
    sf::Image picture;
    picture.create(256, 192);
    for (unsigned y = 0; y < 192; ++y)
        for (unsigned x = 0; x < 256; ++x)
            picture.setPixel(x, y, large.getPixel(x * scale + scale - 1, y * scale + scale - 1));
    return picture;
}

// Both pictures must be at least 256 by 192, since getPixel checks no bounds.
int differentPixels(const sf::Image& a, const sf::Image& b) {
    int different = 0;
    for (unsigned y = 0; y < 192; ++y)
        for (unsigned x = 0; x < 256; ++x)
            different += a.getPixel(x, y) != b.getPixel(x, y);
    return different;
}

TEST(QuadCanvas, DrawsEveryShippedRoomWithItsTextAndLinesAsTheWindowDoes) {
    const sf::Image sheetPicture = loadPicture(asset::sprites);
    const sf::Image fontPicture = loadPicture(asset::font);
    sf::Texture sheet;
    sf::Texture font;
    ASSERT_TRUE(sheet.loadFromImage(sheetPicture));
    ASSERT_TRUE(font.loadFromImage(fontPicture));
    std::vector<Room> rooms;
    ASSERT_TRUE(parseDungeon(support::readFile(VALDRUNE_SOURCE_DIR "/assets/dungeon.json"), rooms));
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        Room room = rooms[r];
        room.heroX = 1;
        room.heroY = 1;
        room.heroDir = 1;
        sf::VertexArray roomLayer(sf::Quads);
        sf::VertexArray figureLayer(sf::Quads);
        room.build(roomLayer, figureLayer);
        // A slanted line, one pixel wide, as the checker outlines cells and draws arrows.
        sf::VertexArray line(sf::Quads);
        // The corners go round the quad in order. Their fractions keep the edges off the pixel
        // grid, so which pixels are filled depends on the sampling point.
        for (const sf::Vector2f& corner : {sf::Vector2f(40.4f, 60.f), sf::Vector2f(90.f, 84.7f),
                                           sf::Vector2f(89.5f, 85.8f), sf::Vector2f(39.9f, 61.1f)})
            line.append(sf::Vertex(corner, sf::Color(255, 64, 64)));
        // A room without a message shows its index instead, such as "room 7", so that text is
        // compared in every room.
        const std::unique_ptr<BMPText> shown(makeFontText(
            &font, fontCellWidth, fontCellHeight, fontCharset, 128, 148,
            room.message.empty() ? "room " + std::to_string(r) : room.message, Center));
        shown->setColor(sf::Color(200, 200, 0));
        sf::VertexArray placed(sf::Quads);
        // windowPixels applies no transform, so the text's position is added to each vertex here;
        // the canvas gets the same position as an offset.
        for (std::size_t i = 0; i < shown->vertices.getVertexCount(); ++i) {
            sf::Vertex vertex = shown->vertices[i];
            vertex.position += shown->getPosition();
            placed.append(vertex);
        }
        const sf::Image window = windowPixels(
            {{&roomLayer, &sheet}, {&figureLayer, &sheet}, {&line, nullptr}, {&placed, &font}});
        // Background and layer order must match windowPixels, as later layers cover earlier ones.
        QuadCanvas canvas(256, 192, sf::Color::Black, lastOfThree);
        canvas.draw(roomLayer, &sheetPicture);
        canvas.draw(figureLayer, &sheetPicture);
        canvas.draw(line, nullptr);
        canvas.draw(shown->vertices, &fontPicture, shown->getPosition().x, shown->getPosition().y);
        // EXPECT lets the remaining rooms be compared after one differs.
        EXPECT_EQ(differentPixels(window, canvas.picture()), 0) << "room " << r;
    }
}

} // namespace

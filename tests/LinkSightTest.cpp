// What the room drawing shows of each link, judged from the drawn pixels, against what the
// drawing and the checker say it shows: every link type toward every edge, on the back corner,
// each edge and an inner cell.
#include "checks/DungeonCheck.h"
#include "data/AssetNames.h"
#include "data/DStream.h"
#include "dungeon/GridRules.h"
#include "dungeon/Room.h"
#include "dungeon/RoomDrawing.h"
#include "support/DungeonJson.h"
#include "support/ReportLines.h"
#include "ui/QuadCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Reads the sprite sheet from the built data through DStream. The checks are EXPECT because
// GoogleTest's ASSERT macros need a function returning void, so a failed load is reported and the
// test still runs on.
sf::Image loadSheet() {
    sf::Image sheet;
    DStream stream(VALDRUNE_BUILD_DIR "/data");
    EXPECT_TRUE(stream.open(asset::sprites));
    EXPECT_TRUE(sheet.loadFromStream(stream));
    return sheet;
}

// The canvas starts black, the colour cellShowsAnything counts as nothing drawn. The figure layer
// goes on second, so figures cover the room where the two overlap.
sf::Image drawn(const Room& room, const sf::Image& sheet) {
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    room.build(roomLayer, figureLayer);
    QuadCanvas canvas(256, 192, sf::Color::Black);
    canvas.draw(roomLayer, &sheet);
    canvas.draw(figureLayer, &sheet);
    return canvas.picture();
}

// Whether the middle of the cell's floor looks like floor: a hole shows mostly black (with the
// dithered edges of the cells behind it), a floor only its dither dots.
bool cellShowsAnything(const sf::Image& picture, int x, int y) {
    const ScreenPoint corner = cellCorner(x, y);
    int black = 0;
    int all = 0;
    // Samples 5 rows of 13 columns, 65 pixels in all; the inner loop's step counts them.
    for (int dy = 40; dy <= 44; ++dy)
        for (int dx = 10; dx <= 22; ++dx, ++all)
            black += picture.getPixel(unsigned(corner.x + dx), unsigned(corner.y + dy)) ==
                     sf::Color::Black;
    // Strictly fewer than half may be black: of 65 pixels, 32 black ones still pass as floor and
    // 33 make the cell a hole.
    return black * 2 < all;
}

// The bounds repeat the canvas size in drawn(), since getPixel does not check its coordinates;
// change both together.
bool samePictures(const sf::Image& a, const sf::Image& b) {
    for (unsigned y = 0; y < 192; ++y)
        for (unsigned x = 0; x < 256; ++x)
            if (a.getPixel(x, y) != b.getPixel(x, y))
                return false;
    return true;
}

// Gives words for the failure output in place of bare enumerator values.
const char* sightName(LinkSight sight) {
    switch (sight) {
    case LinkSight::Shown:
        return "shown";
    case LinkSight::FloorOnly:
        return "floor only";
    case LinkSight::Nothing:
        return "nothing";
    }
    return "?";
}

TEST(LinkSight, SaysWhatTheDrawingShowsOfEveryLinkOnEveryEdgeAndInnerCell) {
    const sf::Image sheet = loadSheet();
    Room plain;
    plain.w = 5;
    plain.h = 5;
    // Rows are roomSize apart in the tile array, not w apart, so cell (2, 1) is at roomSize + 2.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            plain.tiles[y * roomSize + x] = 1;
    const sf::Image without = drawn(plain, sheet);
    // Coordinates run from 0 to 4 in this room, so a 4 puts the cell on a far edge and (2, 2)
    // touches none.
    const struct { int x, y; } cells[] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {4, 2}, {2, 4}, {4, 4}};
    int nothing = 0;
    // LockedDoor is the upper bound, so a link type numbered after it would go untested until this
    // loop is extended.
    for (const auto& cell : cells)
        for (int type = 0; type <= LockedDoor; ++type)
            for (int dir = 0; dir < directionCount; ++dir) {
                // A fresh copy each time keeps the link under test the only one in the room.
                Room room = plain;
                RoomLink link;
                link.x = cell.x;
                link.y = cell.y;
                link.dir = dir;
                link.type = type;
                room.links.push_back(link);
                const sf::Image with = drawn(room, sheet);
                // Blankness is tested first: a blanked cell also differs from the plain room, and
                // would otherwise count as Shown.
                const LinkSight seen = !cellShowsAnything(with, cell.x, cell.y) ? LinkSight::Nothing
                                       : samePictures(with, without) ? LinkSight::FloorOnly
                                                                     : LinkSight::Shown;
                nothing += seen == LinkSight::Nothing;
                // With LINK_SIGHT_SHOTS naming a folder, each picture is saved for viewing: type
                // 2, direction 1 on (4, 2) becomes t2d1-42.png.
                if (std::getenv("LINK_SIGHT_SHOTS"))
                    with.saveToFile(std::string(std::getenv("LINK_SIGHT_SHOTS")) + "/t" +
                                    std::to_string(type) + "d" + std::to_string(dir) + "-" +
                                    std::to_string(cell.x) + std::to_string(cell.y) + ".png");
                // One side is a std::string so that the text is compared, not two pointers.
                EXPECT_EQ(sightName(linkSight(room, link)), std::string(sightName(seen)))
                    << "type " << type << " toward " << dir << " on (" << cell.x << ", " << cell.y
                    << ")";
            }
    // Keeps the sweep from passing without ever having met the blank case.
    EXPECT_GT(nothing, 0) << "stairs toward x + 1 leave their cell blank";
}

// Stairs the drawing leaves blank are an error where they stand; stairs drawn on a back wall pass.
TEST(LinkSight, TheCheckerReportsStairsDrawnAsNothingAsAnError) {
    using namespace support;
    // Only the link's cell and direction vary between the cases, so a different report comes from
    // those alone.
    const auto withStairs = [](int x, int y, int dir) {
        return dungeon({room(5, 5)
                            .with("objects", {object(4, 4, ObjectType::Goal)})
                            .with("links", {link(x, y, dir, WalkOn, 0, 1, 1)})});
    };
    const DungeonReport right = checkDungeon(withStairs(2, 2, TowardXPlus));
    EXPECT_TRUE(mentions(right.errors, "room 0, link 0: drawn as nothing: a type 2 passage "
                                       "toward x + 1 at (2, 2)"))
        << reportLines(right);
    const DungeonReport inner = checkDungeon(withStairs(2, 2, TowardYMinus));
    EXPECT_TRUE(mentions(inner.errors, "drawn as nothing")) << reportLines(inner);
    // The same direction as the case before, but from y 0, where y - 1 lies outside the room.
    // Errors and warnings are both searched, so a milder report would fail too.
    const DungeonReport backWall = checkDungeon(withStairs(2, 0, TowardYMinus));
    EXPECT_FALSE(mentions(backWall.errors, "drawn as nothing")) << reportLines(backWall);
    EXPECT_FALSE(mentions(backWall.warnings, "not drawn")) << reportLines(backWall);
}

} // namespace

#include "GameWindow.h"
#include "ShellSteps.h"
#include "data/AssetNames.h"
#include "data/DStream.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The real game from the build folder, driven with real key presses on a display of its own.

namespace {

bool buildHasMenuArt() {
    DStream stream(VALDRUNE_BUILD_DIR "/data");
    for (const char* name : {asset::title, asset::band, asset::font, asset::icon}) {
        if (!stream.open(name))
            return false;
    }
    return true;
}

// The game with its window found, given the time to show its menu.
class RunningGame : public GameWindow {
  public:
    RunningGame() { pause(300); }

    // Holds the key long enough for several frames to see it, then lets go.
    void press(const std::string& key) const { hold(key, 150, 150); }

    sf::Image screenshot(const std::string& name) const {
        const std::string path =
            std::string(VALDRUNE_BUILD_DIR "/Testing/menu-window-") + name + ".png";
        std::system(("import -window " + window + " '" + path + "'").c_str());
        sf::Image image;
        image.loadFromFile(path);
        return image;
    }
};

// Pixels of exactly this colour in the rows of the menu entries and credit lines.
int countInTextRows(const sf::Image& image, sf::Color colour) {
    int count = 0;
    for (unsigned y = 78 * 3; y < 162 * 3 && y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y) == colour)
                ++count;
    return count;
}

// How far the band moved down between two screenshots, measured in one column left of every
// entry text: the smallest shift that lays the first screenshot's band over the second's.
int bandShift(const sf::Image& before, const sf::Image& after, unsigned column) {
    const unsigned height = before.getSize().y;
    unsigned top = 0;
    while (top < height && before.getPixel(column, top) == after.getPixel(column, top))
        ++top;
    const unsigned rows = 24;
    if (top + rows >= height)
        return -1;
    for (unsigned shift = 1; top + shift + rows < height; ++shift) {
        bool same = true;
        for (unsigned k = 0; k < rows && same; ++k)
            same = before.getPixel(column, top + k) == after.getPixel(column, top + shift + k);
        if (same)
            return static_cast<int>(shift);
    }
    return -1;
}

const sf::Color yellow(205, 205, 0);
const sf::Color red(205, 0, 0);

TEST(MenuWindow, RealKeysWalkTheMenuThroughTheCreditsToExit) {
    if (!buildHasMenuArt())
        GTEST_SKIP() << "build/data.pak lacks the menu pictures (title.png, band.png)";
    RunningGame game;
    ASSERT_FALSE(game.window.empty()) << "no window titled Valdrune";

    const sf::Image menu = game.screenshot("menu");
    ASSERT_EQ(menu.getSize(), sf::Vector2u(768, 576));
    EXPECT_GT(countInTextRows(menu, yellow), 0) << "no yellow entries";

    game.press("Down");
    const sf::Image second = game.screenshot("second-entry");
    // Columns inside the band (from x 71) and left of every entry's text (from x 95).
    for (unsigned logicalX : {74u, 82u, 90u})
        EXPECT_EQ(bandShift(menu, second, logicalX * 3 + 1), 48) << "at logical x " << logicalX;

    game.press("Down");
    game.press("Return");
    const sf::Image credits = game.screenshot("credits");
    EXPECT_EQ(countInTextRows(credits, yellow), 0) << "menu entries still shown";
    EXPECT_GT(countInTextRows(credits, red), countInTextRows(menu, red) + 100) << "no red lines";

    game.press("Escape");
    const sf::Image back = game.screenshot("back");
    EXPECT_GT(countInTextRows(back, yellow), 0) << "the menu did not come back";
    EXPECT_EQ(countInTextRows(back, red), countInTextRows(menu, red));

    game.press("Down");
    game.hold("Return", 100, 0);
    EXPECT_EQ(game.waitForExit(1000), 0) << "\"Exit\" did not end the game within a second";
}

TEST(MenuWindow, ClosingTheWindowEndsTheGameWithStatusZero) {
    if (!buildHasMenuArt())
        GTEST_SKIP() << "build/data.pak lacks the menu pictures (title.png, band.png)";
    RunningGame game;
    ASSERT_FALSE(game.window.empty()) << "no window titled Valdrune";
    ASSERT_TRUE(game.askToClose());
    EXPECT_EQ(game.waitForExit(2000), 0);
}

} // namespace

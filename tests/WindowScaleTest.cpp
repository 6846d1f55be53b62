// The window's size and the full-screen picture as the settings choose them.

#include "app/Game.h"
#include "ui/ScreenLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class WindowScale : public ::testing::Test {
  protected:
    // The game is one shared instance, so each test must hand it back with default settings,
    // windowed and closed. This runs even when an ASSERT ends the test early.
    void TearDown() override {
        game.settings = Settings();
        game.fullscreen = false;
        game.window->close();
    }
    Game& game = Game::instance();
};

TEST_F(WindowScale, TheWindowIsTheScreenTimesTheScale) {
    for (int scale : {1, 2, 5}) {
        game.settings.scale = scale;
        game.createWindow();
        EXPECT_EQ(game.window->getSize(),
                  sf::Vector2u(unsigned(scale * screenWidth), unsigned(scale * screenHeight)));
        // A viewport is given in fractions of the window, so this one fills it without bars.
        EXPECT_EQ(game.window->getView().getViewport(), sf::FloatRect(0, 0, 1, 1));
    }
}

TEST_F(WindowScale, IntegerFullScreenShowsAWholeMultipleCentred) {
    game.settings.integerFullscreen = true;
    game.fullscreen = true;
    game.createWindow();
    const sf::Vector2u size = game.window->getSize();
    const sf::FloatRect viewport = game.window->getView().getViewport();
    const float width = viewport.width * float(size.x);
    const float height = viewport.height * float(size.y);
    // The smaller quotient fits both ways: a 1920 x 1080 display and a 256 x 192 screen give
    // min(7, 5) = 5, a 1280 x 960 picture.
    const unsigned times =
        std::min(size.x / unsigned(screenWidth), size.y / unsigned(screenHeight));
    ASSERT_GE(times, 1u) << size.x << " x " << size.y;
    EXPECT_NEAR(width, float(times * unsigned(screenWidth)), 0.01f);
    EXPECT_NEAR(height, float(times * unsigned(screenHeight)), 0.01f);
    // Equal margins make twice the left edge plus the width 1: there, 2 * 1/6 + 2/3.
    EXPECT_NEAR(viewport.left * 2 + viewport.width, 1.f, 1e-6f);
    EXPECT_NEAR(viewport.top * 2 + viewport.height, 1.f, 1e-6f);
}

} // namespace

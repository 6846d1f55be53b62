#include "app/Game.h"
#include "app/StaleWindowEvents.h"

#include <gtest/gtest.h>

namespace {

// Switches the window mode as the menu does, polling the window's events as the loop does.
void switchMode(Game& game) {
    game.fullscreen = !game.fullscreen;
    game.createWindow();
    sf::Event event;
    while (game.window->pollEvent(event))
        game.handleEvent(event);
}

// Each switch leaves the old window's events behind unless they are dropped; every later look for
// an event walks past them. After many switches the queue is no longer than after a few.
TEST(WindowSwitch, ReplacedWindowsLeaveNoEventsBehind) {
    Game& game = Game::instance();
    for (int i = 0; i < 4; ++i)
        switchMode(game);
    const int early = queuedWindowEvents();
    ASSERT_GE(early, 0);
    for (int i = 0; i < 200; ++i)
        switchMode(game);
    EXPECT_LE(queuedWindowEvents(), early + 8);
    game.fullscreen = false;
    game.window->close();
}

} // namespace

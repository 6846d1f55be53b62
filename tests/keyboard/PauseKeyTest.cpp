/*
 * Presses and releases a real P key and checks that pause() follows it from step to step, while
 * the other six controls stay false.
 */
#include "ui/Controls.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Gives the display about a second, 100 tries 10 ms apart, to show the key in the wanted state.
bool waitForP(bool down) {
    for (int i = 0; i < 100; ++i) {
        if (sf::Keyboard::isKeyPressed(sf::Keyboard::P) == down)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(PauseKey, PIsThePauseControlAndNothingElse) {
    Mixed controls;
    EXPECT_FALSE(controls.pause());
    ASSERT_EQ(std::system("xdotool keydown p"), 0);
    ASSERT_TRUE(waitForP(true)) << "the display never saw P";

    // The keyboard is read once a step: the press shows from the next step on.
    EXPECT_FALSE(controls.pause());
    controls.nextStep();
    EXPECT_TRUE(controls.pause());
    EXPECT_FALSE(controls.fire() || controls.escape() || controls.up() || controls.down() ||
                 controls.left() || controls.right());
    controls.enabled = false;
    EXPECT_FALSE(controls.pause()) << "P counted without the focus";

    ASSERT_EQ(std::system("xdotool keyup p"), 0);
    EXPECT_TRUE(waitForP(false));
    // Enabled again before the last reading, so that false there comes from the released key and
    // not from the flag.
    controls.enabled = true;
    controls.nextStep();
    EXPECT_FALSE(controls.pause());
}

} // namespace

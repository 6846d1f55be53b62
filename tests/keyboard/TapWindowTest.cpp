#include "GameWindow.h"
#include "ShellSteps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Taps far shorter than a step, sent as real key events: the keyboard read once a step would see
// most of them up, the window's key events see every one.

namespace {

// Down and up again in one xdotool run: well under a millisecond apart.
void tap(const std::string& key) {
    std::system(("xdotool keydown " + key + " keyup " + key).c_str());
}

TEST(TapWindow, TapsShorterThanAStepWalkTheMenuToExit) {
    GameWindow game;
    ASSERT_FALSE(game.window.empty()) << "no window titled Valdrune";
    std::system(("xdotool windowfocus --sync " + game.window).c_str());
    pause(500);
    // Start Game, Window Mode, Credits, Exit: three steps down, then choose.
    for (const char* key : {"Down", "Down", "Down", "Return"}) {
        tap(key);
        pause(120);
    }
    EXPECT_EQ(game.waitForExit(2000), 0) << "a tap was lost on the way to \"Exit\"";
}

} // namespace

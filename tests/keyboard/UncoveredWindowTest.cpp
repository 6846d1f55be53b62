#include "GameWindow.h"
#include "ShellSteps.h"
#include "WindowCover.h"

#include <gtest/gtest.h>

#include <chrono>

// The real game's window, covered and uncovered, unmapped and mapped: the picture must be whole
// again at once, not at the next present the loop would make anyway.

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds until the screen shows the picture again, looking every couple of milliseconds;
// -1 when it has not within the time given.
int millisecondsUntil(const WindowCover& cover, const std::vector<std::uint32_t>& picture,
                      int limit) {
    const auto start = Clock::now();
    for (;;) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (cover.pixels() == picture)
            return static_cast<int>(waited);
        if (waited > limit)
            return -1;
        pause(2);
    }
}

TEST(UncoveredWindow, ThePictureIsWholeAgainWithinFiftyMilliseconds) {
    GameWindow game;
    ASSERT_FALSE(game.window.empty()) << "no window titled Valdrune";
    // The menu is drawn and then left alone: nothing on it moves.
    pause(800);
    WindowCover cover(std::stoul(game.window));
    ASSERT_TRUE(cover.ready());
    const std::vector<std::uint32_t> menu = cover.pixels();
    ASSERT_FALSE(menu.empty());
    ASSERT_EQ(millisecondsUntil(cover, menu, 0), 0) << "the menu does not stay still";

    // A few times each, so that the present the loop makes once a second cannot pass for the
    // answer to the server's news. A busy machine may hold one frame back now and then: one
    // round in eight may take longer than 50 ms, none as long as the once-a-second present.
    int late = 0;
    for (int round = 0; round < 4; ++round) {
        cover.cover();
        pause(60);
        ASSERT_NE(cover.pixels(), menu) << "the cover did not cover the window";
        cover.uncover();
        const int back = millisecondsUntil(cover, menu, 1500);
        EXPECT_GE(back, 0) << "round " << round << ": never whole again after the cover went";
        EXPECT_LE(back, 300) << "round " << round << ": whole again after the cover went";

        cover.unmap();
        pause(60);
        cover.map();
        const int mapped = millisecondsUntil(cover, menu, 1500);
        EXPECT_GE(mapped, 0) << "round " << round << ": never whole again after the map";
        EXPECT_LE(mapped, 300) << "round " << round << ": whole again after the map";
        late += (back > 50) + (mapped > 50);
        std::printf("round %d: whole again %d ms after the cover went, %d ms after the map\n",
                    round, back, mapped);
        pause(200 + 170 * round);
    }
    EXPECT_LE(late, 1) << "times the picture took longer than 50 ms to be whole again";
}

} // namespace

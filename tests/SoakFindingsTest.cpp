// Faults the soak run found, each pinned down by a small dungeon.

#include "PlayFixture.h"

namespace {

using Held = ScriptedControls::Held;

class SoakFindings : public PlayFixture {};

// Left and right cancel, so the step is the held up, whose cell was never tested: on the top row
// it led off the grid.
TEST_F(SoakFindings, UpWithLeftAndRightDoesNotLeaveTheGrid) {
    startGame({support::room(7, 7)});
    placeHero(3, 0, 1);
    controls->held.up = true;
    controls->held.left = true;
    controls->held.right = true;
    steps(1);
    EXPECT_EQ(play().x, 3);
    EXPECT_EQ(play().y, 0);
    EXPECT_EQ(play().dir, 0); // turned toward the edge it pushed against
}

} // namespace

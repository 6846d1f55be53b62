#include "app/FramePacing.h"

#include <gtest/gtest.h>

namespace {

constexpr float step = 0.0125f;

TEST(FramePacing, AFrameSoonerThanAStepWaitsForTheRestOfIt) {
    EXPECT_NEAR(frameWait(0.f, step), step, 1e-7f);
    EXPECT_NEAR(frameWait(0.0034f, step), 0.0091f, 1e-6f); // no vertical sync: ~290 frames a second
    EXPECT_NEAR(frameWait(0.0124f, step), 0.0001f, 1e-6f);
}

TEST(FramePacing, NoWaitWhenAStepIsAlreadyDue) {
    EXPECT_EQ(frameWait(step, step), 0.f);
    EXPECT_EQ(frameWait(0.02f, step), 0.f);
    EXPECT_EQ(frameWait(0.5f, step), 0.f); // a scene that took long to load
}

TEST(FramePacing, VerticalSyncAtSixtyHertzIsNeverSlowedDown) {
    // Each frame already takes a sixtieth of a second, longer than a step: nothing is added.
    float waited = 0.f;
    for (int frame = 0; frame < 600; ++frame)
        waited += frameWait(1.f / 60.f, step);
    EXPECT_EQ(waited, 0.f);
}

} // namespace

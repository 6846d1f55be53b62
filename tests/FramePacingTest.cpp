#include "app/FramePacing.h"

#include <gtest/gtest.h>

namespace {

constexpr float step = 0.0125f;

TEST(FramePacing, SleepsUntilTheNextStepIsDue) {
    struct Case {
        float owed;
        float wait;
    };
    const Case cases[] = {
        {0.f, step},        // a step just ran with nothing left over
        {0.0034f, 0.0091f}, // a frame drawn without vertical sync
        {0.0124f, 0.0001f}, // nearly due
        {step, 0.f},        // due now
        {1.f / 60.f, 0.f},  // vertical sync at 60 Hz already waited longer than a step
        {0.5f, 0.f},        // far behind
    };
    for (const Case& c : cases)
        EXPECT_NEAR(stepWait(c.owed, step), c.wait, 1e-6f) << "owed " << c.owed;
}

// A sleep that runs long is taken out of the next one, so the steps keep to the loop's start:
// over a second of frames that each oversleep by up to a third of a step, none owes two steps.
TEST(FramePacing, OversleepingIsNotLost) {
    float accumulator = 0.f;
    float clock = 0.f;
    int steps = 0;
    for (int frame = 0; frame < 80; ++frame) {
        const float overslept = step * static_cast<float>(frame % 4) / 12.f;
        const float slept = stepWait(accumulator, step) + overslept;
        clock += slept;
        accumulator += slept;
        int thisFrame = 0;
        while (accumulator >= step) {
            accumulator -= step;
            ++thisFrame;
        }
        EXPECT_LE(thisFrame, 1) << "frame " << frame;
        steps += thisFrame;
    }
    // Every step owed by the clock ran.
    EXPECT_EQ(steps, static_cast<int>((clock + 1e-4f) / step));
}

TEST(FramePacing, AFrameMakesUpForAQuarterSecondAtMost) {
    EXPECT_EQ(pacedFrameTime(0.01f), 0.01f);
    EXPECT_EQ(pacedFrameTime(0.2499f), 0.2499f);
    EXPECT_EQ(pacedFrameTime(longestFrame), longestFrame);
    EXPECT_EQ(pacedFrameTime(5.f), longestFrame);
    EXPECT_EQ(static_cast<int>(longestFrame / step), 20);
}

} // namespace

/*
 * Clamps a frame's time and derives the loop's sleep, keeping no state.
 */
#include "app/FramePacing.h"

float pacedFrameTime(float elapsed) {
    return elapsed > longestFrame ? longestFrame : elapsed;
}

float stepWait(float owed, float step) {
    // Never negative: owing 0.03 against a 0.02 step gives 0.
    return owed >= step ? 0.f : step - owed;
}

/*
 * Returns what is left of the step: 0.005 of 0.0125 leaves 0.0075.
 */
#include "app/FramePacing.h"

float frameWait(float sinceLastFrame, float step) {
    return sinceLastFrame >= step ? 0.f : step - sinceLastFrame;
}

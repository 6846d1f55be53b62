#pragma once

// How long the main loop waits after presenting a frame, given the seconds since the previous
// frame was presented and the logic step. The picture changes at most once per step, so a frame
// that came sooner waits for the rest of the step; a step already due, or a frame that takes
// longer than a step by itself (vertical sync at 60 Hz), waits not at all.
float frameWait(float sinceLastFrame, float step);

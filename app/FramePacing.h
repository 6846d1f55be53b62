#pragma once

// The longest frame the loop makes up for: a frame that took longer (a machine that stalled, a
// step far slower than its time) runs this many seconds of steps and drops the rest, so the
// screen goes on changing instead of owing ever more steps. Every shorter frame runs all it owes.
constexpr float longestFrame = 0.25f;

// The seconds a frame adds to the loop's accumulator, given the seconds it took.
float pacedFrameTime(float elapsed);

// How long the main loop sleeps, given the seconds owed to the logic (the accumulator plus the
// time since it was last fed) and the step: until the next step is due, measured from the same
// clock that feeds the accumulator, so a sleep that runs long shortens the next one instead of
// being lost. A step already due waits not at all.
float stepWait(float owed, float step);

// The longest the window goes without a present, even when nothing on it changed: an uncovered
// window is drawn again within this many seconds.
constexpr float presentAtLeastEvery = 1.f;

#pragma once

// The game's logic advances in fixed steps, whatever the frame rate: this many a second.
constexpr int stepsPerSecond = 80;
// The length of one step in seconds (Game::step).
constexpr float stepSeconds = 1.f / stepsPerSecond;
// Recordings replay step by step: the step must stay bit for bit what they were made with.
static_assert(stepSeconds == 0.0125f, "a step of 0.0125 seconds");

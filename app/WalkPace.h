#pragma once

// How a held direction walks: one press per cell (the rules), or again and again while held.
// It changes what happens in play, so a recording holds it.
struct WalkPace {
    bool held = false;
    int delayMs = 250;  // before the first repeat
    int repeatMs = 180; // between repeats

    bool operator==(const WalkPace& other) const {
        return held == other.held &&
               (!held || (delayMs == other.delayMs && repeatMs == other.repeatMs));
    }
};

// The bounds the settings and a recording's header hold the pace to, in milliseconds.
constexpr int walkDelayLimit = 5000;
constexpr int walkRepeatLeast = 10;

#pragma once

#include "app/Game.h"
#include "ui/Controls.h"

// Controls that hold nothing and end the game's loop after the given number of steps.
class StopAfter : public Controls {
  public:
    explicit StopAfter(int steps) : stepsLeft(steps) {}
    bool up() override { return false; }
    bool down() override { return false; }
    bool left() override { return false; }
    bool right() override { return false; }
    bool fire() override { return false; }
    bool escape() override { return false; }
    bool nextStep() override {
        if (--stepsLeft <= 0)
            Game::instance().quit = true;
        return true;
    }
    int stepsLeft;
};

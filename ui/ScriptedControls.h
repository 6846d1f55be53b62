#pragma once

#include "ui/Controls.h"

// Controls whose held state is set by a script: the seam for tests, bots and soak runs.
class ScriptedControls : public Controls {
  public:
    struct Held {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
        bool fire = false;
        bool escape = false;
        bool pause = false;
    };

    bool up() override { return enabled && held.up; }
    bool down() override { return enabled && held.down; }
    bool left() override { return enabled && held.left; }
    bool right() override { return enabled && held.right; }
    bool fire() override { return enabled && held.fire; }
    bool escape() override { return enabled && held.escape; }
    bool pause() override { return enabled && held.pause; }
    // Releases everything.
    void release() { held = Held(); }

    Held held;
};

#pragma once

#include "ui/Canvas.h"

class Scene;

// One screen of a scene. States are members of their scene; switching never creates or destroys
// one.
class State {
  public:
    virtual ~State() = default;
    // Advances one fixed step of the screen's logic.
    virtual void update() = 0;
    // Draws the screen on the window with the default render states.
    virtual void draw(Canvas& window) = 0;
    // Called each time the state becomes the scene's current state.
    virtual void enter() {}
    // Called each time the state stops being the scene's current state.
    virtual void leave() {}

    Scene* scene = nullptr; // the scene that holds the state; not owned
};

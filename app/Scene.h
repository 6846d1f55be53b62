#pragma once

#include "ui/Canvas.h"

#include <vector>

class State;

// A large unit of the game (the menu or one game) that owns its states and resources. It shows one
// current state and keeps a stack of suspended ones.
class Scene {
  public:
    // Releases only the storage of the stack; the states belong to the concrete scene.
    virtual ~Scene() = default;
    // Loads the scene's resources and sets its first state; false on the first failure.
    virtual bool init() = 0;
    // Advances the current state by one fixed step.
    virtual void update() = 0;
    // Draws the scene's own background, then the current state.
    virtual void draw(Canvas& window) = 0;
    // Called when the scene becomes the Game's current scene.
    virtual void activate() = 0;
    // Called just before the scene is replaced and deleted.
    virtual void deactivate() = 0;

    // Makes the given state current at once: the old one gets leave, the new one enter.
    void setState(State* state);
    // Suspends the current state on the stack (if there is one) and makes the given one current.
    void pushState(State* state);
    // Makes the most recently suspended state current again; does nothing on an empty stack.
    void popState();

    std::vector<State*> states; // suspended states, top at the end
    State* current = nullptr;
};

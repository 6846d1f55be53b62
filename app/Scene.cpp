/*
 * Swaps the current state, running the old one's leave before the new one's enter; popping drops
 * the current state unstacked.
 */
#include "app/Scene.h"

#include "app/State.h"

void Scene::setState(State* state) {
    if (current)
        current->leave();
    current = state;
    state->enter();
}

void Scene::pushState(State* state) {
    if (current)
        states.push_back(current);
    setState(state);
}

void Scene::popState() {
    if (states.empty())
        return;
    setState(states.back());
    states.pop_back();
}

#include "screens/PlayScene.h"

std::function<void(const PlayScene&)> PlayScene::endListener;

bool PlayScene::init() {
    if (!playState.init(this) || !introState.init(this) || !endState.init(this))
        return false;
    // The dungeon waits on the stack, fully loaded, while the intro is shown.
    setState(&playState);
    pushState(&introState);
    return true;
}

void PlayScene::update() {
    ++steps;
    if (current)
        current->update();
}

void PlayScene::draw(Canvas& window) {
    if (current)
        current->draw(window);
}

void PlayScene::deactivate() {
    if (endListener)
        endListener(*this);
}

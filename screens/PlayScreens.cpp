/*
 * Defines the play scene, intro and ending with empty steps and inits that fail. One program
 * cannot link these together with PlayScene.cpp or IntroState.cpp, which define the same members.
 */
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"

// Skeleton: filled in by the play work.
bool PlayScene::init() { return false; }
void PlayScene::update() {}
void PlayScene::draw(sf::RenderWindow&) {}

IntroState::~IntroState() { delete pressEnter; }
bool IntroState::init(PlayScene* owner) {
    scene = owner;
    return false;
}
void IntroState::update() {}
void IntroState::draw(sf::RenderWindow&) {}

EndState::~EndState() {
    for (BMPText* text : texts)
        delete text;
}
bool EndState::init(PlayScene* owner) {
    scene = owner;
    return false;
}
void EndState::update() {}
void EndState::draw(sf::RenderWindow&) {}

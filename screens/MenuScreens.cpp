/*
 * Defines the menu classes with empty steps and a scene init that fails at once. MenuScene.cpp and
 * MainState.cpp define the same members, so one program cannot link both sets.
 */
#include "screens/MenuScene.h"
#include "ui/BMPFont.h"

// Skeleton: filled in by the menu work.
bool MenuScene::init() { return false; }
void MenuScene::update() {}
void MenuScene::draw(sf::RenderWindow&) {}

MainState::~MainState() {
    for (BMPText* text : entries)
        delete text;
}
bool MainState::init(MenuScene* owner) {
    scene = owner;
    return false;
}
void MainState::update() {}
void MainState::draw(sf::RenderWindow&) {}

// The raw pointers in lines are owned here.
CreditsState::~CreditsState() {
    for (BMPText* text : lines)
        delete text;
}
bool CreditsState::init(MenuScene* owner) {
    scene = owner;
    return true;
}
void CreditsState::update() {}
void CreditsState::draw(sf::RenderWindow&) {}

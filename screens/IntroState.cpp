/*
 * Shows the intro picture with a prompt until fire is pressed, then plays a sound and has the
 * owning play scene pop the state.
 */
#include "screens/IntroState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "data/AssetNames.h"
#include "screens/MenuInput.h"
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"
#include "ui/Picture.h"
#include "ui/ScreenLayout.h"

IntroState::~IntroState() {
    delete pressEnter;
}

bool IntroState::init(PlayScene* owner) {
    scene = owner;
    Game& game = Game::instance();
    if (!loadScreenPicture(game.stream, asset::intro, introTexture, introSprite, introBlend))
        return false;
    // Frees the text of an earlier init, so calling it again does not leak. A failed load returns
    // before this and keeps the old text.
    delete pressEnter;
    pressEnter = game.font.makeText(pressEnterCentre, pressEnterTop, "Press Enter", Center);
    pressEnter->setColor(paletteBlack);
    return true;
}

void IntroState::update() {
    Game& game = Game::instance();
    if (!firePressedAnew(game.controls, inputLock))
        return;
    game.playSound(SoundId::Move);
    scene->popState();
}

void IntroState::draw(Canvas& window) {
    window.draw(introSprite, introBlend);
    if (pressEnter)
        window.draw(*pressEnter);
}

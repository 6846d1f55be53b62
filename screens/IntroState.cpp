#include "screens/IntroState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "data/AssetNames.h"
#include "data/PictureHeader.h"
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"
#include "ui/Controls.h"
#include "ui/Picture.h"
#include "ui/ScreenLayout.h"

IntroState::~IntroState() {
    delete pressEnter;
}

bool IntroState::init(PlayScene* owner) {
    scene = owner;
    Game& game = Game::instance();
    if (!game.stream.open(asset::intro) || !loadPicture(game.stream, introTexture, introBlend))
        return false;
    introSprite.setTexture(introTexture, true);
    introSprite.setPosition(0.f, 0.f);
    delete pressEnter;
    pressEnter = game.font.makeText(pressEnterCentre, pressEnterTop, "Press Enter", Center);
    pressEnter->setColor(paletteBlack);
    return true;
}

void IntroState::update() {
    Game& game = Game::instance();
    Controls* controls = game.controls;
    // Without focus the lock stays as it is, so a press from before cannot slip through later.
    if (!controls || !controls->enabled)
        return;
    const bool fire = controls->fire();
    if (!fire) {
        inputLock = false;
        return;
    }
    if (inputLock)
        return;
    game.playSound(Move);
    scene->popState();
}

void IntroState::draw(Canvas& window) {
    window.draw(introSprite, introBlend);
    if (pressEnter)
        window.draw(*pressEnter);
}

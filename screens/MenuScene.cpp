/*
 * Shows the title picture and passes each update and draw to the current state, the main menu or
 * the credits.
 */
#include "screens/MenuScene.h"

#include "app/Game.h"
#include "data/AssetNames.h"
#include "ui/Picture.h"
#include "ui/ScreenLayout.h"

bool MenuScene::init() {
    DStream& stream = Game::instance().stream;
    if (!loadScreenPicture(stream, asset::title, titleTexture, titleSprite, titleBlend))
        return false;
    // Of the title, only the screen's worth at its top left is shown.
    titleSprite.setTextureRect(sf::IntRect(0, 0, screenWidth, screenHeight));

    // Both states load up front, so opening the credits later loads nothing; if either fails, no
    // state is made current here.
    if (!mainState.init(this) || !creditsState.init(this))
        return false;
    setState(&mainState);
    return true;
}

void MenuScene::update() {
    if (current)
        current->update();
}

void MenuScene::draw(Canvas& window) {
    window.draw(titleSprite, titleBlend);
    if (current)
        current->draw(window);
}

#include "screens/MenuScene.h"

#include "app/Game.h"
#include "data/PictureHeader.h"

bool MenuScene::init() {
    DStream& stream = Game::instance().stream;
    if (!stream.open("title.png") || !pictureWithinLimits(stream) ||
        !titleTexture.loadFromStream(stream))
        return false;
    titleSprite.setTexture(titleTexture);
    titleSprite.setTextureRect(sf::IntRect(0, 0, 256, 192));

    if (!mainState.init(this) || !creditsState.init(this))
        return false;
    setState(&mainState);
    return true;
}

void MenuScene::update() {
    if (current)
        current->update();
}

void MenuScene::draw(sf::RenderWindow& window) {
    window.draw(titleSprite);
    if (current)
        current->draw(window);
}

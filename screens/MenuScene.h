#pragma once

#include "app/Scene.h"
#include "screens/CreditsState.h"
#include "screens/MainState.h"
#include "ui/PictureTexture.h"

#include <SFML/Graphics.hpp>

// The title picture with the main menu or the credits over it. A new one is built every time the
// game needs the menu.
class MenuScene : public Scene {
  public:
    // Loads the title picture and both states; the main menu becomes current.
    bool init() override;
    void update() override;
    // Draws the title picture, then the current state.
    void draw(Canvas& window) override;
    void activate() override {}
    void deactivate() override {}

    PictureTexture titleTexture;
    sf::Sprite titleSprite;
    sf::BlendMode titleBlend; // none when the picture is opaque
    MainState mainState;
    CreditsState creditsState;
};

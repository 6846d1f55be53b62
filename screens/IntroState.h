#pragma once

#include "app/State.h"
#include "ui/PictureTexture.h"

#include <SFML/Graphics.hpp>

class BMPText;
class PlayScene;

// The intro picture with "Press Enter"; fire goes on to the play.
class IntroState : public State {
  public:
    IntroState() = default;
    ~IntroState() override;
    IntroState(const IntroState&) = delete;
    IntroState& operator=(const IntroState&) = delete;

    // Loads the intro picture and builds its text; false when the picture cannot be loaded.
    bool init(PlayScene* owner);
    void update() override;
    void draw(Canvas& window) override;
    void enter() override { inputLock = true; }

    bool inputLock = true;
    PictureTexture introTexture;
    sf::Sprite introSprite;
    sf::BlendMode introBlend; // none when the picture is opaque
    BMPText* pressEnter = nullptr;
};

#pragma once

#include "app/State.h"
#include "ui/PictureTexture.h"

#include <SFML/Graphics.hpp>

#include <vector>

class BMPText;
class PlayScene;

// The ending picture with its lines; fire returns to a new menu.
class EndState : public State {
  public:
    EndState() = default;
    ~EndState() override;
    EndState(const EndState&) = delete;
    EndState& operator=(const EndState&) = delete;

    // Loads the ending picture and builds its texts; false when the picture cannot be loaded.
    bool init(PlayScene* owner);
    void update() override;
    void draw(Canvas& window) override;
    void enter() override { inputLock = true; }

    bool inputLock = true;
    PictureTexture winTexture;
    sf::Sprite winSprite;
    sf::BlendMode winBlend; // none when the picture is opaque
    std::vector<BMPText*> texts;
};

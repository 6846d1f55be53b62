#pragma once

#include "app/State.h"
#include "ui/PictureTexture.h"

#include <SFML/Graphics.hpp>

#include <vector>

class BMPText;
class MenuScene;

// The title menu: four entries, a highlight band, up and down to move, fire to choose.
class MainState : public State {
  public:
    MainState() = default;
    ~MainState() override;
    MainState(const MainState&) = delete;
    MainState& operator=(const MainState&) = delete;

    // Loads the band and builds the entry texts; false when the band cannot be loaded.
    bool init(MenuScene* owner);
    void update() override;
    void draw(Canvas& window) override;
    void enter() override { inputLock = true; }

    bool inputLock = true;
    std::vector<BMPText*> entries;
    int selected = 0;
    sf::Color selectedColor;
    sf::Color normalColor;
    PictureTexture bandTexture;
    sf::Sprite band;

  private:
    // Moves the highlight and the band by delta entries and plays Move.
    void moveSelection(int delta);
    // Acts on the highlighted entry.
    void choose();
    // Flips the window mode, re-creates the window and relabels entry 1.
    void switchWindowMode();
};

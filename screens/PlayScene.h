#pragma once

#include "app/Scene.h"
#include "play/PlayState.h"
#include "screens/EndState.h"
#include "screens/IntroState.h"

// One game, from the intro through the dungeon to the ending.
class PlayScene : public Scene {
public:
    // Initialises play, intro and ending in that order; play becomes current with the intro over
    // it.
    bool init() override;
    void update() override;
    void draw(sf::RenderWindow& window) override;
    void activate() override {}
    void deactivate() override {}

    IntroState introState;
    PlayState playState;
    EndState endState;
};

#pragma once

#include "app/Scene.h"
#include "play/PlayState.h"
#include "screens/EndState.h"
#include "screens/IntroState.h"

#include <functional>

// One game, from the intro through the dungeon to the ending.
class PlayScene : public Scene {
  public:
    // Initialises play, intro and ending in that order; play becomes current with the intro over
    // it.
    bool init() override;
    void update() override;
    void draw(Canvas& window) override;
    void activate() override {}
    // Tells endListener that this game is over.
    void deactivate() override;

    IntroState introState;
    PlayState playState;
    EndState endState;
    long steps = 0; // fixed steps of this game, intro and ending included

    // Told of every game as its scene is replaced (won, died or left); replays listen here.
    static std::function<void(const PlayScene&)> endListener;
};

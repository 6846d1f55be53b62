#pragma once

#include "app/State.h"

#include <vector>

class BMPText;
class MenuScene;

// Seven red lines over the title picture; fire or Escape returns to the main menu.
class CreditsState : public State {
  public:
    CreditsState() = default;
    ~CreditsState() override;
    CreditsState(const CreditsState&) = delete;
    CreditsState& operator=(const CreditsState&) = delete;

    // Builds the lines; always true.
    bool init(MenuScene* owner);
    void update() override;
    void draw(Canvas& window) override;
    void enter() override { inputLock = true; }

    bool inputLock = true;
    std::vector<BMPText*> lines;
};

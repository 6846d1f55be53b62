#include "play/PlayState.h"

#include "app/Game.h"
#include "screens/MenuScene.h"
#include "ui/BMPFont.h"
#include "ui/Controls.h"
#include "ui/ScreenLayout.h"

namespace {

// The banner stands on a black panel with a grey frame, so it reads on any floor, wall or figure
// behind it: this much room around the text, in pixels.
constexpr int backingMargin = 3;
constexpr float backingFrame = 1.f;

} // namespace

void PlayState::showPauseBanner() {
    if (pausedText)
        return;
    // Where the death banner stands: the two never show at once.
    pausedText =
        Game::instance().animFont.makeText(deathBannerCentre, deathBannerTop, "Paused", Center);
    const sf::Vector2f corner = pausedText->getPosition();
    const float width = float(pausedText->width), height = float(pausedText->glyphHeight);
    pausedBacking.setPosition(corner.x - backingMargin + backingFrame,
                              corner.y - backingMargin + backingFrame);
    pausedBacking.setSize({width + 2 * backingMargin - 2 * backingFrame,
                           height + 2 * backingMargin - 2 * backingFrame});
    pausedBacking.setFillColor(paletteBlack);
    pausedBacking.setOutlineColor(paletteGrey);
    pausedBacking.setOutlineThickness(backingFrame);
}

bool PlayState::updatePause() {
    Game& game = Game::instance();
    Controls* controls = game.controls;
    if (!controls)
        return false;
    const bool held = controls->pause();
    const bool pressed = held && !pauseHeld;
    pauseHeld = held;
    // A dead hero has nothing left to wait for.
    if (pressed && hp > 0) {
        paused = !paused;
        if (paused)
            showPauseBanner();
    }
    if (!paused)
        return false;
    if (controls->enabled && controls->escape())
        game.requestScene(new MenuScene);
    return true;
}

#include "play/PlayState.h"

#include "app/Game.h"
#include "screens/MenuScene.h"
#include "ui/BMPFont.h"
#include "ui/Controls.h"

namespace {

// Over the middle of the room, where the death banner would be.
constexpr int bannerCentre = 128;
constexpr int bannerTop = 88;

} // namespace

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
        if (paused && !pausedText)
            pausedText = game.animFont.makeText(bannerCentre, bannerTop, "Paused", Center);
    }
    if (!paused)
        return false;
    if (controls->enabled && controls->escape())
        game.requestScene(new MenuScene);
    return true;
}

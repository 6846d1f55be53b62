#include "app/SampledControls.h"

#include "app/Game.h"
#include "dungeon/StepRate.h"

#include <SFML/Window/Keyboard.hpp>

namespace {

// Escape held for a second stops a replay in the window.
constexpr int stopAfterSteps = stepsPerSecond;

std::uint8_t sampleOf(Controls& controls) {
    std::uint8_t bits = 0;
    if (controls.up())
        bits |= StepBits::up;
    if (controls.down())
        bits |= StepBits::down;
    if (controls.left())
        bits |= StepBits::left;
    if (controls.right())
        bits |= StepBits::right;
    if (controls.fire())
        bits |= StepBits::fire;
    if (controls.escape())
        bits |= StepBits::escape;
    if (controls.pause())
        bits |= StepBits::pause;
    return bits;
}

} // namespace

void SampledControls::noteWindowMode(std::vector<std::string>& outcomes) {
    const bool fullscreen = Game::instance().fullscreen;
    // The first call has no earlier mode to compare with, so it just stores one. After 5 steps
    // taken, a change reads "before step 6".
    if (fullscreenKnown && fullscreen != fullscreenSeen)
        outcomes.push_back(std::string("switch to ") + (fullscreen ? "fullscreen" : "window") +
                           " before step " + std::to_string(stepsTaken + 1));
    fullscreenSeen = fullscreen;
    fullscreenKnown = true;
}

RecordingControls::RecordingControls(Controls* playerControls, Recording& into)
    : player(playerControls), recording(into) {}

RecordingControls::~RecordingControls() {
    delete player;
}

bool RecordingControls::nextStep() {
    // The steps left in the frame in which the game quit change nothing that can be seen, and a
    // replay ends at the quit: recording them would leave steps no replay plays.
    if (Game::instance().quit)
        return false;
    if (!player->nextStep())
        return false;
    // A full recording ends the run: one step more could not be played back.
    if (recording.steps >= maxRecordedSteps) {
        Game::instance().quit = true;
        return false;
    }
    noteWindowMode(recording.outcomes);
    player->enabled = enabled;
    sample = enabled ? static_cast<std::uint8_t>(sampleOf(*player) | StepBits::enabled) : 0;
    recording.addStep(sample);
    ++stepsTaken;
    return true;
}

void RecordingControls::finish() {
    noteWindowMode(recording.outcomes);
}

ReplayControls::ReplayControls(const Recording& played, bool keyboard)
    : recording(played), watchKeyboard(keyboard) {}

bool ReplayControls::nextStep() {
    Game& game = Game::instance();
    if (watchKeyboard) {
        escapeSteps = sf::Keyboard::isKeyPressed(sf::Keyboard::Escape) ? escapeSteps + 1 : 0;
        if (escapeSteps >= stopAfterSteps)
            stoppedEarly = true;
    }
    if (game.quit)
        return false; // as the recorder, which records no step after the quit
    if (stoppedEarly || run >= recording.runs.size()) {
        game.quit = true;
        return false;
    }
    noteWindowMode(outcomes);
    sample = recording.runs[run].controls;
    enabled = (sample & StepBits::enabled) != 0;
    if (++playedInRun >= recording.runs[run].steps) {
        ++run;
        playedInRun = 0;
    }
    ++stepsTaken;
    return true;
}

#pragma once

#include "app/Recording.h"
#include "ui/Controls.h"

#include <cstdint>
#include <string>
#include <vector>

// Controls that answer every query of a step from one sample taken before it (StepBits), so that
// a step sees one consistent set of controls that can be written down and played again.
class SampledControls : public Controls {
  public:
    bool up() override { return has(StepBits::up); }
    bool down() override { return has(StepBits::down); }
    bool left() override { return has(StepBits::left); }
    bool right() override { return has(StepBits::right); }
    bool fire() override { return has(StepBits::fire); }
    bool escape() override { return has(StepBits::escape); }
    bool pause() override { return has(StepBits::pause); }

    std::uint64_t stepsTaken = 0; // steps sampled so far

  protected:
    bool has(std::uint8_t bit) const { return enabled && (sample & bit) != 0; }
    // Adds a "switch" line to outcomes when the window mode changed since the last step.
    void noteWindowMode(std::vector<std::string>& outcomes);

    std::uint8_t sample = 0;
    bool fullscreenSeen = false;
    bool fullscreenKnown = false;
};

// Passes the player's controls through and writes what every step saw into a recording.
class RecordingControls : public SampledControls {
  public:
    // Takes ownership of the player's controls; the recording must outlive these controls.
    RecordingControls(Controls* player, Recording& recording);
    ~RecordingControls() override;
    RecordingControls(const RecordingControls&) = delete;
    RecordingControls& operator=(const RecordingControls&) = delete;

    // Samples the player's controls (after their own nextStep) and adds the step; false, with
    // nothing added, once the game has quit.
    bool nextStep() override;
    void keyPressed(sf::Keyboard::Key k) override { player->keyPressed(k); }
    // Notes a window-mode switch made in the last step; call once the run is over.
    void finish();

  private:
    Controls* player;
    Recording& recording;
};

// Plays the steps of a recording back, one per nextStep, and ends the run after the last one;
// once the game has quit it plays no more.
class ReplayControls : public SampledControls {
  public:
    // With watchKeyboard, holding Escape for a second stops the replay early.
    ReplayControls(const Recording& recording, bool watchKeyboard);

    bool nextStep() override;
    // Notes a window-mode switch made in the last step; call once the run is over.
    void finish() { noteWindowMode(outcomes); }

    std::vector<std::string> outcomes; // what the replay came to, as the recording lists it
    bool stoppedEarly = false;
    // Every recorded step was played.
    bool allPlayed() const { return run >= recording.runs.size(); }
    // The recorded steps not played yet.
    std::uint64_t stepsLeft() const { return recording.steps - stepsTaken; }

  private:
    const Recording& recording;
    std::size_t run = 0;
    std::uint32_t playedInRun = 0;
    int escapeSteps = 0;
    bool watchKeyboard;
};

#pragma once

#include "app/ExposureWatch.h"
#include "app/Settings.h"
#include "app/ShownFrame.h"
#include "app/SoundId.h"
#include "app/SoundOutput.h"
#include "data/DStream.h"
#include "data/WavReader.h"
#include "dungeon/StepRate.h"
#include "ui/BMPFont.h"

#include <SFML/Graphics.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class Controls;
class Scene;

// The one application object, reached everywhere through Game::instance(). It owns the window, the
// asset stream, the checked sounds, the icon and both fonts by value, and through plain pointers
// the controls and the current and pending scenes, which it deletes when they are replaced and
// when it goes. The sound buffers and channels are the sound module's, reached through sound.
class Game {
  public:
    // The one Game, created on first use.
    static Game& instance();
    // Makes the Game, when called before the first instance(), one that draws nothing and plays
    // nothing, for checking a recording: no window, no texture and no sound device, so it needs
    // neither an X display nor an audio device. Does nothing once the Game is made.
    static void drawNothing();

    // Creates the controls, loads icon, fonts and sounds, makes the menu current and opens the
    // window; false on the first failure, before any window exists.
    bool init();
    // The main loop; returns when the window is closed or quit is set.
    void run();
    // Creates or re-creates the window in the mode fullscreen selects, and sets the view; does
    // nothing in a Game that draws nothing.
    void createWindow();
    // Initialises the scene at once and makes it pending; on failure prints the start-up failure
    // message and ends the process with status 1.
    void requestScene(Scene* scene);
    // Replaces the current scene at once, deleting the old one.
    void switchScene(Scene* scene);
    // Plays a sound on the first free channel; dropped when every channel is busy. The first
    // sound opens the audio device: until then the game holds neither it nor its buffers.
    void playSound(int id);
    // Loads the sound module, which opens the audio device, and hands it the sounds init checked.
    // Does nothing the second time. Where there is no module or no device, the first sound says
    // so.
    void openSound();
    // Starts openSound on a thread of its own, so that the first sound is as prompt as the
    // others: the loop calls it once the first frame is shown. Only on the menu, whose steps roll
    // nothing (the audio libraries touch std::rand's state); elsewhere it opens at once. Nothing
    // in a Game that draws nothing.
    void openSoundSoon();

    // One frame's logic without the clock: adds the elapsed seconds to the accumulator, runs the
    // due fixed steps and performs a pending scene switch. Returns the steps run.
    int advance(float seconds);
    // Handles one window event (closing and focus).
    void handleEvent(const sf::Event& event);
    // Clears the window to black and draws the scene into it (nothing when null), not yet shown.
    void composeFrame(Scene* scene);
    // One frame as the main loop shows it: the current scene composed, then displayed.
    void drawFrame();
    // Writes what composeFrame would draw for the scene into the signature, drawing nothing.
    void signFrame(Scene* scene, FrameSignature& signature);
    // True when the current scene's frame differs from the one the window shows, or a present
    // was asked for; it then counts as shown.
    bool frameChanged();

    DStream stream;
    // How many sounds can play at once.
    static constexpr int channelCount = soundChannelCount;

    // The sounds as init read and checked them, until openSound hands them to the module.
    std::array<WavSamples, soundCount> samples;
    // The sound module's output, which the module owns: null until openSound, and when there
    // is no module.
    SoundOutput* sound = nullptr;
    // The sound module's files, tried in order; empty: soundModulePlaces().
    std::vector<std::string> soundModules;
    sf::Image icon;
    Controls* controls = nullptr;
    // The player's choices beyond the rules; the defaults are the rules. Set before init.
    Settings settings;
    bool fullscreen = false;
    float step = stepSeconds;
    bool quit = false;
    BMPFont font;
    BMPFont animFont;
    Scene* current = nullptr;
    Scene* pending = nullptr;
    sf::View view;
    // Null in a Game that draws nothing; made with the Game otherwise, opened by createWindow.
    std::unique_ptr<sf::RenderWindow> window;

    float accumulator = 0.f; // seconds not yet consumed by fixed steps
    // Each frame plays unpacedSteps steps, whatever the time, and draws nothing: a replay checked
    // as fast as it goes.
    bool unpaced = false;
    int unpacedSteps = stepsPerSecond; // a second of play per frame
    ShownFrame shown;                  // what the window shows
    ExposureWatch exposure;            // tells when the server lost what the window showed
    // What the loop did, for the benchmarks: frames, frames that ran two steps or more, presents.
    long frames = 0;
    long multiStepFrames = 0;
    long presents = 0;
    long exposures = 0; // times the window's contents were lost (another window went away)
    // Told of every sound request, played or not; tests listen here.
    std::function<void(int)> soundListener;
    // False when the sound module or an audio device could not be had: the sounds are still
    // read and checked, but nothing is played.
    bool soundDevice = true;
    // True once the game has tried to open the audio device.
    bool soundOpened = false;

  private:
    // Waits for openSoundSoon's thread, when there is one.
    void finishOpeningSound();

    std::thread soundOpener;
    bool soundStarted = false; // openSoundSoon was called
    bool noSoundSaid = false;

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
};

// Written to standard output when start-up or a scene's initialisation fails.
extern const char* const initFailureMessage;

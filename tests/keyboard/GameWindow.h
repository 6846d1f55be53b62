#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// How the game is started: its arguments and what it finds around it.
struct GameStart {
    std::vector<std::string> args;
    std::string configHome; // its settings folder (XDG_CONFIG_HOME); empty: the test's own
    std::string errFile;    // where its standard error goes; empty: dropped
    std::string alsoftConf; // the sound library's settings, to hear it; empty: silent sound
    bool findWindow = true; // false: found later with findWindow(), or never (a verify run)
};

// The real game from the build folder, its standard output dropped, its window found and moved to
// the screen's corner; killed when the object goes unless it exited.
class GameWindow {
  public:
    explicit GameWindow(const GameStart& start = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Waits for the game's window and moves it to the corner: false when none showed up.
    bool findWindow();

    // Holds the key down for the milliseconds given, lets go, and waits the milliseconds after.
    void hold(const std::string& key, int milliseconds, int after) const;

    // What the window's close button does: asks the window to close.
    bool askToClose() const;

    // The exit status once the game ends within the time given, or -1.
    int waitForExit(int milliseconds);

    pid_t pid = -1;
    std::string window; // its X id in decimal; empty when no window showed up
    bool exited = false;
};

#pragma once

#include <string>
#include <sys/types.h>

// The real game from the build folder, started with silent sound and its outputs dropped, its
// window found and moved to the screen's corner; killed when the object goes unless it exited.
class GameWindow {
  public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The exit status once the game ends within the time given, or -1.
    int waitForExit(int milliseconds);

    pid_t pid = -1;
    std::string window; // its X id in decimal; empty when no window showed up
    bool exited = false;
};

#pragma once

#include <SFML/Window/WindowHandle.hpp>

// Tells when the X server has thrown away what the game's window showed: the window library
// reports neither Expose nor MapNotify, so a window uncovered, or unmapped and mapped again,
// would show whatever was left there until the next present. It listens for the window's Expose
// events on a connection of its own, where the window library's event mask and queue are left
// alone; looking costs one non-blocking check of that connection.
class ExposureWatch {
  public:
    ExposureWatch() = default;
    ~ExposureWatch();
    ExposureWatch(const ExposureWatch&) = delete;
    ExposureWatch& operator=(const ExposureWatch&) = delete;

    // Listens to this window from now on (a new one replaces the last); false when the server
    // cannot be reached.
    bool watch(sf::WindowHandle window);
    // True when some of the window's contents were lost since the last call: the next frame
    // must be presented whatever it shows.
    bool contentsLost();

  private:
    void* display = nullptr; // the connection, opened at the first watch
    sf::WindowHandle watched = 0;
};

#pragma once

#include <sstream>
#include <streambuf>

// While it lives, SFML's error stream is held back; when it ends, every line is passed on but
// those a player can do nothing about: vertical sync missing on a virtual screen, and the
// window system choosing another full-screen mode than 768 x 576 (the game fits its picture to
// whatever it gets). Wrap the making of the window in it, and nothing else.
class WindowNotices {
  public:
    WindowNotices();
    ~WindowNotices();
    WindowNotices(const WindowNotices&) = delete;
    WindowNotices& operator=(const WindowNotices&) = delete;

  private:
    std::ostringstream held;
    std::streambuf* sfmlErrors = nullptr;
};

// True for a line of SFML's that WindowNotices leaves out.
bool isIdleWindowNotice(const std::string& line);

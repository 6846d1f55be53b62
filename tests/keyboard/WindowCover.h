#pragma once

#include <cstdint>
#include <vector>

// What the X server does to a window when others are laid over it or it is unmapped, and what the
// window shows meanwhile. Kept apart because Xlib's macros clash with the test framework's names.
class WindowCover {
  public:
    explicit WindowCover(unsigned long window);
    ~WindowCover();
    WindowCover(const WindowCover&) = delete;
    WindowCover& operator=(const WindowCover&) = delete;

    // False when the display or the window cannot be reached.
    bool ready() const { return display != nullptr && width > 0; }
    // The window's pixels as the screen holds them now, row by row; empty on failure.
    std::vector<std::uint32_t> pixels() const;
    // Lays a white window of our own over the whole window, and takes it away again.
    void cover();
    void uncover();
    // Unmaps the window and maps it again, as minimising and restoring do.
    void unmap();
    void map();

  private:
    void* display = nullptr;
    unsigned long target = 0;
    unsigned long lid = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
};

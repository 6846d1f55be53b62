#pragma once

#include <memory>
#include <string>
#include <vector>

class BMPText;
class Canvas;

// What the checker says about the dungeon file being played, for the designer: printed on
// standard error when the file is read, and under --watch shown over the room until the next good
// save: a banner with the count and the first finding, and the cells the findings are about
// outlined (red for errors, yellow for warnings).
class FindingsOverlay {
  public:
    FindingsOverlay();
    FindingsOverlay(const FindingsOverlay&) = delete;
    FindingsOverlay& operator=(const FindingsOverlay&) = delete;
    ~FindingsOverlay();

    // Checks text, the bytes of the file at path, prints one line per finding on standard error
    // and keeps what the window shows.
    void check(const std::string& path, const std::string& text);
    // A save of the file at path the game refused: the reason is the banner, and no cell is
    // outlined.
    void refused(const std::string& path, const std::string& reason);

    bool empty() const { return banner.empty(); }
    // The banner's two lines, as drawn.
    const std::vector<std::string>& lines() const { return banner; }
    // Draws the banner and the outlines of the room's cells over the play screen.
    void draw(Canvas& window, int room) const;

  private:
    // The banner's texts, made at the first draw after a change, once the game's font is loaded.
    void makeTexts() const;

    std::vector<std::string> banner;
    // A cell to outline: red for an error, yellow for a warning.
    struct Outline {
        int x = 0;
        int y = 0;
        bool isError = false;
    };
    std::vector<std::vector<Outline>> marks; // per room
    mutable std::vector<std::unique_ptr<BMPText>> texts;
};

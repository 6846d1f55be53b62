#pragma once

#include "dungeon/DungeonCheck.h"
#include "dungeon/Room.h"
#include "ui/BMPFont.h"

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>
#include <vector>

// Draws every room as the play screen shows it, with the sprite sheet and font of a built data
// pack, and writes the pictures into a folder: "room-NN.png" for each room (one panel per cell
// the hero can arrive on) and "overview.png" with all rooms, continued on "overview-2.png" and so
// on past 48 rooms. Needs a display.
class RoomPictures {
  public:
    // Loads "sprites.png" and "font.png" through a stream on dataBase ("<dataBase>.pak" or the
    // folder dataBase); false when the sprite sheet cannot be loaded. The font is optional.
    bool load(const std::string& dataBase);
    // Writes the pictures; false, with a message on standard error, on the first failure.
    bool write(const std::vector<Room>& rooms, const std::string& folder) const;
    // The number of overview sheets the given number of rooms fills.
    static std::size_t overviewSheets(std::size_t rooms);

  private:
    // Draws room as the screen shows it with the hero at (x, y) facing dir, at the target's origin.
    void drawScreen(sf::RenderTarget& target, const Room& room, int x, int y, int dir,
                    const std::string& label) const;
    // One screen as a 256 x 192 picture; false, with a message, when no surface can be made.
    bool screenPicture(const Room& room, const Arrival& arrival, const std::string& label,
                       sf::Image& picture) const;
    void drawText(sf::RenderTarget& target, int x, int y, const std::string& text, int align,
                  const sf::Color& color) const;

    sf::Texture sprites;
    BMPFont font;
    bool hasFont = false;
    mutable std::unique_ptr<sf::RenderTexture> surface; // made on the first screen drawn
};

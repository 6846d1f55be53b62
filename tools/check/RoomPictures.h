#pragma once

#include "checks/DungeonCheck.h"
#include "dungeon/Room.h"
#include "ui/BMPFont.h"
#include "ui/QuadCanvas.h"

#include <SFML/Graphics.hpp>

#include <memory>
#include <string>
#include <vector>

// Draws rooms as the play screen shows them, with the sprite sheet and font of a built data pack,
// and writes the pictures into a folder: "room-NN.png" for each room (one panel per cell the hero
// can arrive on), "overview.png" with all rooms, continued on "overview-2.png" and so on past 48
// rooms, and "map.dot" with how the rooms connect. Each screen shows every floor cell's
// coordinates, where each passage leads ("->4 (2,6)") and, outlined in red or yellow, the cells
// the checker's errors and warnings are about. Drawn on the CPU with the window's pixels, so it
// needs no display.
class RoomPictures {
  public:
    // Loads "sprites.png" and "font.png" through a stream on dataBase ("<dataBase>.pak" or the
    // folder dataBase); false, with the reason, when the sprite sheet cannot be loaded or is no
    // picture the game would load. The font is optional.
    bool load(const std::string& dataBase, std::string& fault);
    // Writes the pictures of the first `count` rooms of the report (each
    // written whole or not at all), with progress on standard error when there are many; false,
    // with a message on standard error, on the first failure.
    bool write(const DungeonReport& report, std::size_t count, const std::string& folder) const;
    // The number of overview sheets the given number of rooms fills.
    static std::size_t overviewSheets(std::size_t rooms);
    // The names of the files a render of count rooms writes into its folder.
    static std::vector<std::string> outputNames(std::size_t count);
    // Removes from folder the pictures an earlier render of more rooms left ("room-NN.png" past
    // count, overview sheets past this render's), regular files only and never one of keep;
    // returns how many went.
    static std::size_t removeStale(const std::string& folder, std::size_t count,
                                   const std::vector<std::string>& keep);

  private:
    using Mark = MarkedCell;
    using Marks = std::vector<std::vector<Mark>>; // per room

    // Draws room as the screen shows it with the hero at (x, y) facing dir, at the target's origin.
    void drawScreen(QuadCanvas& target, const Room& room, const std::vector<Mark>& marks,
                    const Arrival& arrival, const std::string& label) const;
    void drawMarks(QuadCanvas& target, const std::vector<Mark>& marks) const;
    void drawCoordinates(QuadCanvas& target, const Room& room) const;
    void drawPassageLabels(QuadCanvas& target, const Room& room) const;
    // One screen as a 256 x 192 picture.
    bool screenPicture(const Room& room, const std::vector<Mark>& marks, const Arrival& arrival,
                       const std::string& label, sf::Image& picture) const;
    // map.png: one box per room in columns by how far it lies from the start (rooms no way leads
    // to on the right), a line per passage from its room's right side to its target's left,
    // locked doors red, and the keys lying in each room.
    bool writeMap(const std::vector<Room>& rooms, const std::string& folder) const;
    bool writeRoom(const std::vector<Room>& rooms, const std::vector<Mark>& marks, std::size_t r,
                   const std::string& folder, sf::Image& overviewScreen) const;
    void drawText(QuadCanvas& target, int x, int y, const std::string& text, int align,
                  const sf::Color& color) const;

    // Pictures, not textures: the drawing runs on the CPU, so no display is needed.
    sf::Image sprites;
    sf::Image fontPicture;
    bool hasFont = false;
};

#include "tools/check/RoomPictures.h"

#include "data/DStream.h"
#include "dungeon/DungeonCheck.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

constexpr unsigned screenWidth = 256;
constexpr unsigned screenHeight = 192;
constexpr unsigned overviewColumns = 6;
const sf::Color grey(205, 205, 205);
const sf::Color yellow(205, 205, 0);

bool save(const sf::RenderTexture& canvas, const std::string& path) {
    if (canvas.getTexture().copyToImage().saveToFile(path))
        return true;
    std::cerr << "cannot write " << path << "\n";
    return false;
}

} // namespace

bool RoomPictures::load(const std::string& dataBase) {
    DStream stream(dataBase);
    if (!stream.open("sprites.png") || !sprites.loadFromStream(stream))
        return false;
    hasFont = stream.open("font.png") && font.load(stream, 6, 12, fontCharset);
    return true;
}

void RoomPictures::drawText(sf::RenderTarget& target, int x, int y, const std::string& text,
                            int align, const sf::Color& color) const {
    if (!hasFont)
        return;
    std::unique_ptr<BMPText> line(font.makeText(x, y, text, align));
    line->setColor(color);
    target.draw(*line);
}

void RoomPictures::drawScreen(sf::RenderTarget& target, const Room& room, int x, int y, int dir,
                              const std::string& label) const {
    Room shown = room;
    shown.heroX = x;
    shown.heroY = y;
    shown.heroDir = dir;
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    shown.build(roomLayer, figureLayer);
    sf::RenderStates states(&sprites);
    target.draw(roomLayer, states);
    target.draw(figureLayer, states);
    if (!room.message.empty())
        drawText(target, 127, 148, room.message, Center, grey);
    drawText(target, 66, 170, label, Left, yellow); // in the inventory row, empty here
}

bool RoomPictures::drawPanel(sf::RenderTarget& target, float left, float top, const Room& room,
                             const Arrival& arrival, const std::string& label) const {
    // Each screen is drawn on its own surface first, so pieces that hang below the screen's
    // edge are cut off as the window cuts them, instead of spilling into the next panel.
    sf::RenderTexture screen;
    if (!screen.create(screenWidth, screenHeight)) {
        std::cerr << "cannot make a drawing surface\n";
        return false;
    }
    screen.clear(sf::Color::Black);
    drawScreen(screen, room, arrival.x, arrival.y, arrival.dir, label);
    screen.display();
    sf::Sprite panel(screen.getTexture());
    panel.setPosition(left, top);
    target.draw(panel);
    return true;
}

bool RoomPictures::write(const std::vector<Room>& rooms, const std::string& folder) const {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        std::cerr << "cannot make the folder " << folder << ": " << failure.message() << "\n";
        return false;
    }
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        std::vector<Arrival> arrivals = arrivalsInto(rooms, int(r));
        if (arrivals.empty())
            arrivals.push_back({-1, -1, 1}); // a room nobody enters still gets its picture
        sf::RenderTexture canvas;
        if (!canvas.create(screenWidth * unsigned(arrivals.size()), screenHeight)) {
            std::cerr << "cannot make a drawing surface\n";
            return false;
        }
        canvas.clear(sf::Color::Black);
        for (std::size_t a = 0; a < arrivals.size(); ++a) {
            const Arrival& arrival = arrivals[a];
            const std::string label = arrival.x < 0 ? "no way in"
                                                    : "in at (" + std::to_string(arrival.x) + ", " +
                                                          std::to_string(arrival.y) + ")";
            if (!drawPanel(canvas, float(a * screenWidth), 0, rooms[r], arrival, label))
                return false;
        }
        canvas.display();
        char name[32];
        std::snprintf(name, sizeof name, "room-%02zu.png", r);
        if (!save(canvas, (std::filesystem::path(folder) / name).string()))
            return false;
    }

    const unsigned rows = unsigned((rooms.size() + overviewColumns - 1) / overviewColumns);
    sf::RenderTexture overview;
    if (!overview.create(screenWidth * overviewColumns, screenHeight * rows)) {
        std::cerr << "cannot make a drawing surface\n";
        return false;
    }
    overview.clear(sf::Color::Black);
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const float left = float((r % overviewColumns) * screenWidth);
        const float top = float((r / overviewColumns) * screenHeight);
        overview.setView(sf::View(
            sf::FloatRect(-left, -top, float(overview.getSize().x), float(overview.getSize().y))));
        const std::vector<Arrival> arrivals = arrivalsInto(rooms, int(r));
        const Arrival first = arrivals.empty() ? Arrival{-1, -1, 1} : arrivals.front();
        drawScreen(overview, rooms[r], first.x, first.y, first.dir, "room " + std::to_string(r));
    }
    overview.display();
    return save(overview, (std::filesystem::path(folder) / "overview.png").string());
}

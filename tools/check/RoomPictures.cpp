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
// Screens are drawn as large as the game's window and then read back one pixel per logical
// pixel: at 1:1 the fonts' half-texel offset falls on a texel edge and letters come out garbled.
constexpr unsigned windowScale = 3;
const sf::Color grey(205, 205, 205);
const sf::Color yellow(205, 205, 0);

bool save(const sf::Image& picture, const std::string& path) {
    if (picture.saveToFile(path))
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

bool RoomPictures::screenPicture(const Room& room, const Arrival& arrival, const std::string& label,
                                 sf::Image& picture) const {
    sf::RenderTexture screen;
    if (!screen.create(screenWidth * windowScale, screenHeight * windowScale)) {
        std::cerr << "cannot make a drawing surface\n";
        return false;
    }
    screen.setView(sf::View(sf::FloatRect(0.f, 0.f, float(screenWidth), float(screenHeight))));
    screen.clear(sf::Color::Black);
    drawScreen(screen, room, arrival.x, arrival.y, arrival.dir, label);
    screen.display();
    const sf::Image large = screen.getTexture().copyToImage();
    picture.create(screenWidth, screenHeight, sf::Color::Black);
    // The last of each logical pixel's three window pixels shows what the game shows most of.
    for (unsigned y = 0; y < screenHeight; ++y)
        for (unsigned x = 0; x < screenWidth; ++x)
            picture.setPixel(x, y,
                             large.getPixel(x * windowScale + windowScale - 1,
                                            y * windowScale + windowScale - 1));
    return true;
}

bool RoomPictures::write(const std::vector<Room>& rooms, const std::string& folder) const {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        std::cerr << "cannot make the folder " << folder << ": " << failure.message() << "\n";
        return false;
    }
    const unsigned rows = unsigned((rooms.size() + overviewColumns - 1) / overviewColumns);
    sf::Image overview;
    overview.create(screenWidth * overviewColumns, screenHeight * rows, sf::Color::Black);
    sf::Image screen;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        std::vector<Arrival> arrivals = arrivalsInto(rooms, int(r));
        if (arrivals.empty())
            arrivals.push_back({-1, -1, 1}); // a room nobody enters still gets its picture
        sf::Image strip;
        strip.create(screenWidth * unsigned(arrivals.size()), screenHeight, sf::Color::Black);
        for (std::size_t a = 0; a < arrivals.size(); ++a) {
            const Arrival& arrival = arrivals[a];
            const std::string label = arrival.x < 0 ? "no way in"
                                                    : "in at (" + std::to_string(arrival.x) + ", " +
                                                          std::to_string(arrival.y) + ")";
            if (!screenPicture(rooms[r], arrival, label, screen))
                return false;
            strip.copy(screen, unsigned(a) * screenWidth, 0);
        }
        char name[32];
        std::snprintf(name, sizeof name, "room-%02zu.png", r);
        if (!save(strip, (std::filesystem::path(folder) / name).string()))
            return false;

        if (!screenPicture(rooms[r], arrivals.front(), "room " + std::to_string(r), screen))
            return false;
        overview.copy(screen, unsigned(r % overviewColumns) * screenWidth,
                      unsigned(r / overviewColumns) * screenHeight);
    }
    return save(overview, (std::filesystem::path(folder) / "overview.png").string());
}

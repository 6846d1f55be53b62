#include "tools/check/RoomPictures.h"

#include "data/AssetNames.h"
#include "data/DStream.h"
#include "dungeon/DungeonCheck.h"
#include "ui/ScreenLayout.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

constexpr unsigned overviewColumns = 6;
// A sheet of the overview holds at most this many rows of rooms; more rooms go on further sheets,
// so no picture grows past what SFML can size (it counts an image's bytes in 32 bits).
constexpr unsigned overviewRows = 8;
constexpr unsigned roomsPerSheet = overviewColumns * overviewRows;
// No picture made here is larger; a 7 x 7 room has at most 49 arrivals, a strip of 12544 x 192.
constexpr unsigned long long pictureByteLimit = 64ull << 20;
// Screens are drawn as large as the game's window and then read back one pixel per logical
// pixel: at 1:1 the fonts' half-texel offset falls on a texel edge and letters come out garbled.
constexpr unsigned windowScale = 3;
const sf::Color grey = paletteGrey;
const sf::Color yellow = paletteYellow;

// Makes picture width x height in colour, unless its bytes would pass pictureByteLimit.
bool makePicture(sf::Image& picture, unsigned width, unsigned height, const sf::Color& colour) {
    if (4ull * width * height > pictureByteLimit) {
        std::cerr << "a picture of " << width << " x " << height << " pixels is too large\n";
        return false;
    }
    picture.create(width, height, colour);
    return true;
}

// "overview.png" for the first sheet, "overview-2.png" and so on for the next.
std::string sheetName(std::size_t sheet) {
    return sheet == 0 ? "overview.png" : "overview-" + std::to_string(sheet + 1) + ".png";
}

bool save(const sf::Image& picture, const std::string& path) {
    if (picture.saveToFile(path))
        return true;
    std::cerr << "cannot write " << path << "\n";
    return false;
}

} // namespace

bool RoomPictures::load(const std::string& dataBase) {
    DStream stream(dataBase);
    if (!stream.open(asset::sprites) || !sprites.loadFromStream(stream))
        return false;
    hasFont =
        stream.open(asset::font) && font.load(stream, fontCellWidth, fontCellHeight, fontCharset);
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
        drawText(target, messageCentre, messageTop, room.message, Center, grey);
    drawText(target, 66, 170, label, Left, yellow); // in the inventory row, empty here
}

bool RoomPictures::screenPicture(const Room& room, const Arrival& arrival, const std::string& label,
                                 sf::Image& picture) const {
    if (!surface) {
        // One surface for every screen: making one per screen costs more than drawing it.
        surface = std::make_unique<sf::RenderTexture>();
        if (!surface->create(screenWidth * windowScale, screenHeight * windowScale)) {
            surface.reset();
            std::cerr << "cannot make a drawing surface\n";
            return false;
        }
    }
    sf::RenderTexture& screen = *surface;
    screen.setView(sf::View(sf::FloatRect(0.f, 0.f, float(screenWidth), float(screenHeight))));
    screen.clear(sf::Color::Black);
    drawScreen(screen, room, arrival.x, arrival.y, arrival.dir, label);
    screen.display();
    const sf::Image large = screen.getTexture().copyToImage();
    if (!makePicture(picture, screenWidth, screenHeight, sf::Color::Black))
        return false;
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
    sf::Image overview;
    sf::Image screen;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const std::size_t onSheet = r % roomsPerSheet;
        if (onSheet == 0) {
            const std::size_t left = std::min<std::size_t>(rooms.size() - r, roomsPerSheet);
            const unsigned rows = unsigned((left + overviewColumns - 1) / overviewColumns);
            if (!makePicture(overview, screenWidth * overviewColumns, screenHeight * rows,
                             sf::Color::Black))
                return false;
        }
        std::vector<Arrival> arrivals = arrivalsInto(rooms, int(r));
        if (arrivals.empty())
            arrivals.push_back({-1, -1, 1}); // a room nobody enters still gets its picture
        sf::Image strip;
        if (!makePicture(strip, screenWidth * unsigned(arrivals.size()), screenHeight,
                         sf::Color::Black))
            return false;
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
        overview.copy(screen, unsigned(onSheet % overviewColumns) * screenWidth,
                      unsigned(onSheet / overviewColumns) * screenHeight);
        if (onSheet + 1 == roomsPerSheet || r + 1 == rooms.size()) {
            const std::string name = sheetName(r / roomsPerSheet);
            if (!save(overview, (std::filesystem::path(folder) / name).string()))
                return false;
        }
    }
    return true;
}

std::size_t RoomPictures::overviewSheets(std::size_t rooms) {
    return (rooms + roomsPerSheet - 1) / roomsPerSheet;
}

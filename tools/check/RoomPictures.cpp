#include "tools/check/RoomPictures.h"

#include "checks/DungeonCheck.h"
#include "data/AssetNames.h"
#include "data/DStream.h"
#include "data/OutputFile.h"
#include "data/ShownText.h"
#include "dungeon/EnemyKinds.h"
#include "dungeon/GridRules.h"
#include "dungeon/RoomDrawing.h"
#include "tools/check/PngFile.h"
#include "tools/check/RoomMap.h"
#include "ui/Picture.h"
#include "ui/ScreenLayout.h"

#include <algorithm>
#include <cmath>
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
// Screens show each pixel as the game's window shows it, three times enlarged, at the last of its
// three pixels: at the pixel's centre the fonts' half-texel offset falls on a texel edge and
// letters come out garbled.
constexpr unsigned windowScale = 3;
// Past this many rooms, a line on standard error tells how far the drawing has come.
constexpr std::size_t progressStep = 25;
const sf::Color grey = paletteGrey;
const sf::Color yellow = paletteYellow;
const sf::Color red = paletteRed;
const sf::Color cyan = paletteCyan;
// Dim enough to leave the room readable under it.
const sf::Color coordinateColour(120, 120, 120, 255);

// Makes picture width x height in colour, unless its bytes would pass pictureByteLimit.
bool makePicture(sf::Image& picture, unsigned width, unsigned height, const sf::Color& colour) {
    if (4ull * width * height > pictureByteLimit) {
        std::cerr << "a picture of " << width << " x " << height << " pixels is too large\n";
        return false;
    }
    picture.create(width, height, colour);
    return true;
}

// "room-00.png" and so on: two digits at least, as many as the room needs.
std::string roomName(std::size_t room) {
    char name[32];
    std::snprintf(name, sizeof name, "room-%02zu.png", room);
    return name;
}

// "overview.png" for the first sheet, "overview-2.png" and so on for the next.
std::string sheetName(std::size_t sheet) {
    return sheet == 0 ? "overview.png" : "overview-" + std::to_string(sheet + 1) + ".png";
}

bool save(const sf::Image& picture, const std::string& path) {
    std::string error;
    if (writePng(path, picture, error))
        return true;
    std::cerr << "cannot write " << shownText(path) << ": " << shownText(error) << "\n";
    return false;
}

// The middle of the cell's floor diamond on the screen.
sf::Vector2f floorCentre(int x, int y) {
    const ScreenPoint corner = cellCorner(x, y);
    return {float(corner.x + 16), float(corner.y + 44)};
}

// A line one logical pixel wide, as a quad: lines SFML draws are one window pixel wide, and the
// read-back at one pixel in three would leave them dotted.
void addLine(sf::VertexArray& quads, sf::Vector2f from, sf::Vector2f to, const sf::Color& colour) {
    const sf::Vector2f along = to - from;
    const float length = std::hypot(along.x, along.y);
    if (length <= 0.f)
        return;
    const sf::Vector2f side(-along.y / length * 0.6f, along.x / length * 0.6f);
    for (const sf::Vector2f& corner : {from - side, to - side, to + side, from + side})
        quads.append(sf::Vertex(corner, colour));
}

std::string shortCell(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

bool RoomPictures::load(const std::string& dataBase, std::string& fault) {
    DStream stream(dataBase);
    if (!stream.open(asset::sprites)) {
        fault = "no sprites.png there";
        return false;
    }
    // Decoded as the game decodes it, within the same caps.
    if (!readPicture(stream, sprites)) {
        fault = "sprites.png is no picture the game would load";
        return false;
    }
    hasFont = stream.open(asset::font) && readPicture(stream, fontPicture);
    return true;
}

void RoomPictures::drawText(QuadCanvas& target, int x, int y, const std::string& text, int align,
                            const sf::Color& color) const {
    if (!hasFont)
        return;
    std::unique_ptr<BMPText> line(
        makeFontText(nullptr, fontCellWidth, fontCellHeight, fontCharset, x, y, text, align));
    line->setColor(color);
    target.draw(line->vertices, &fontPicture, line->getPosition().x, line->getPosition().y);
}

// Like a chess board: the columns numbered along the front edge toward y + 1, the rows along the
// one toward x + 1, just outside the room, where they cover nothing.
void RoomPictures::drawCoordinates(QuadCanvas& target, const Room& room) const {
    const int w = std::clamp(room.w, 0, roomSize);
    const int h = std::clamp(room.h, 0, roomSize);
    if (w == 0 || h == 0)
        return;
    const auto label = [&](int x, int y, int dir, const std::string& text) {
        const sf::Vector2f centre = floorCentre(x, y);
        const float across = 16.f * float(stepX[dir] - stepY[dir]);
        const float down = 8.f * float(stepX[dir] + stepY[dir]);
        drawText(target, int(centre.x + across), int(centre.y + down) - fontCellHeight / 2 + 2,
                 text, Center, coordinateColour);
    };
    for (int x = 0; x < w; ++x)
        label(x, h - 1, TowardYPlus, std::to_string(x));
    for (int y = 0; y < h; ++y)
        label(w - 1, y, TowardXPlus, std::to_string(y));
    label(-1, h - 1, TowardYPlus, "x");
    label(w - 1, -1, TowardXPlus, "y");
}

// Beyond the edge each passage leaves over, an arrow and where it leads: "->4 (2,6)". The font
// has no '>', so the arrow is drawn.
void RoomPictures::drawPassageLabels(QuadCanvas& target, const Room& room) const {
    for (const RoomLink& link : room.links) {
        if (link.dir < 0 || link.dir >= directionCount)
            continue;
        const sf::Vector2f centre = floorCentre(link.x, link.y);
        // A step on the grid moves 16 pixels across and 8 up or down on the screen.
        const sf::Vector2f step(16.f * float(stepX[link.dir] - stepY[link.dir]),
                                8.f * float(stepX[link.dir] + stepY[link.dir]));
        const bool backWall = link.dir == TowardXMinus || link.dir == TowardYMinus;
        const sf::Vector2f from = centre + step * 0.5f;
        // Past the wall piece on a back edge, past the coordinates on a front one.
        sf::Vector2f to = centre + step * (backWall ? 1.25f : 1.75f);
        if (backWall)
            to.y -= 28.f;
        const sf::Color colour = link.type == LockedDoor ? red : cyan;
        sf::VertexArray arrow(sf::Quads);
        const sf::Vector2f along = to - from;
        const sf::Vector2f direction = along / std::hypot(along.x, along.y);
        const sf::Vector2f side(-direction.y, direction.x);
        addLine(arrow, from, to, colour);
        addLine(arrow, to, to - direction * 4.f + side * 3.f, colour);
        addLine(arrow, to, to - direction * 4.f - side * 3.f, colour);
        target.draw(arrow, nullptr);
        const bool rightward = to.x >= from.x;
        const std::string label =
            std::to_string(link.targetRoom) + " (" + shortCell(link.targetX, link.targetY) + ")";
        // Kept on the screen: a passage near its side would push the label past the edge.
        const int width = int(label.size()) * fontCellWidth;
        const int x = rightward ? std::min(int(to.x) + 2, screenWidth - width)
                                : std::max(int(to.x) - 2, width);
        const int top = int(to.y) - fontCellHeight / 2;
        // On black, so it reads over walls and the frame alike.
        const float left = float((rightward ? x : x - width) - 1);
        sf::VertexArray backing(sf::Quads);
        for (const sf::Vector2f& corner :
             {sf::Vector2f(left, float(top)), sf::Vector2f(left + float(width + 2), float(top)),
              sf::Vector2f(left + float(width + 2), float(top + fontCellHeight)),
              sf::Vector2f(left, float(top + fontCellHeight))})
            backing.append(sf::Vertex(corner, sf::Color::Black));
        if (hasFont)
            target.draw(backing, nullptr);
        drawText(target, x, top, label, rightward ? Left : Right, colour);
    }
}

void RoomPictures::drawMarks(QuadCanvas& target, const std::vector<Mark>& marks) const {
    for (const Mark& mark : marks) {
        const sf::Vector2f centre = floorCentre(mark.x, mark.y);
        const sf::Color colour = mark.isError ? red : yellow;
        const sf::Vector2f corners[] = {
            centre + sf::Vector2f(0.f, -12.f), centre + sf::Vector2f(16.f, 0.f),
            centre + sf::Vector2f(0.f, 12.f), centre + sf::Vector2f(-16.f, 0.f)};
        sf::VertexArray outline(sf::Quads);
        for (int i = 0; i < 4; ++i)
            addLine(outline, corners[i], corners[(i + 1) % 4], colour);
        target.draw(outline, nullptr);
    }
}

void RoomPictures::drawScreen(QuadCanvas& target, const Room& room, const std::vector<Mark>& marks,
                              const Arrival& arrival, const std::string& label) const {
    Room shown = room;
    shown.heroX = arrival.x;
    shown.heroY = arrival.y;
    shown.heroDir = arrival.dir;
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    shown.build(roomLayer, figureLayer);
    target.draw(roomLayer, &sprites);
    target.draw(figureLayer, &sprites);
    drawCoordinates(target, room);
    drawMarks(target, marks);
    drawPassageLabels(target, room);
    if (!room.message.empty())
        drawText(target, messageCentre, messageTop, room.message, Center, grey);
    drawText(target, 66, 170, label, Left, yellow); // in the inventory row, empty here
}

bool RoomPictures::screenPicture(const Room& room, const std::vector<Mark>& marks,
                                 const Arrival& arrival, const std::string& label,
                                 sf::Image& picture) const {
    // Each pixel as the game's window, three times enlarged, shows it at the last of its three
    // window pixels, where it shows what the game shows most of.
    constexpr float lastOfThree = (float(windowScale) - 0.5f) / float(windowScale);
    QuadCanvas screen(screenWidth, screenHeight, sf::Color::Black, lastOfThree);
    drawScreen(screen, room, marks, arrival, label);
    picture = screen.picture();
    return true;
}

bool RoomPictures::writeRoom(const std::vector<Room>& rooms, const std::vector<Mark>& marks,
                             std::size_t r, const std::string& folder,
                             sf::Image& overviewScreen) const {
    std::vector<Arrival> arrivals = arrivalsInto(rooms, int(r));
    if (arrivals.empty())
        arrivals.push_back({-1, -1, 1}); // a room nobody enters still gets its picture
    sf::Image strip;
    if (!makePicture(strip, screenWidth * unsigned(arrivals.size()), screenHeight,
                     sf::Color::Black))
        return false;
    sf::Image screen;
    for (std::size_t a = 0; a < arrivals.size(); ++a) {
        const Arrival& arrival = arrivals[a];
        const std::string label =
            arrival.x < 0 ? "no way in" : "in at (" + shortCell(arrival.x, arrival.y) + ")";
        if (!screenPicture(rooms[r], marks, arrival, label, screen))
            return false;
        strip.copy(screen, unsigned(a) * screenWidth, 0);
    }
    if (!save(strip, (std::filesystem::path(folder) / roomName(r)).string()))
        return false;
    return screenPicture(rooms[r], marks, arrivals.front(), "room " + std::to_string(r),
                         overviewScreen);
}

bool RoomPictures::write(const DungeonReport& report, std::size_t count,
                         const std::string& folder) const {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        std::cerr << "cannot make the folder " << shownText(folder) << ": " << failure.message()
                  << "\n";
        return false;
    }
    const std::vector<Room>& rooms = report.rooms;
    count = std::min(count, rooms.size());
    const Marks marks = markedCells(report);
    sf::Image overview;
    sf::Image screen;
    for (std::size_t r = 0; r < count; ++r) {
        if (count > progressStep && r > 0 && r % progressStep == 0)
            std::cerr << "drawn " << r << " of " << count << " rooms\n";
        const std::size_t onSheet = r % roomsPerSheet;
        if (onSheet == 0) {
            const std::size_t left = std::min<std::size_t>(count - r, roomsPerSheet);
            const unsigned rows = unsigned((left + overviewColumns - 1) / overviewColumns);
            if (!makePicture(overview, screenWidth * overviewColumns, screenHeight * rows,
                             sf::Color::Black))
                return false;
        }
        if (!writeRoom(rooms, marks[r], r, folder, screen))
            return false;
        overview.copy(screen, unsigned(onSheet % overviewColumns) * screenWidth,
                      unsigned(onSheet / overviewColumns) * screenHeight);
        if (onSheet + 1 == roomsPerSheet || r + 1 == count) {
            const std::string name = sheetName(r / roomsPerSheet);
            if (!save(overview, (std::filesystem::path(folder) / name).string()))
                return false;
        }
    }
    std::string error;
    const std::string mapPath = (std::filesystem::path(folder) / "map.dot").string();
    if (!writeWholeFile(mapPath, roomMapDot(rooms), error)) {
        std::cerr << "cannot write " << shownText(mapPath) << ": " << shownText(error) << "\n";
        return false;
    }
    return writeMap(rooms, folder);
}

bool RoomPictures::writeMap(const std::vector<Room>& rooms, const std::string& folder) const {
    // Columns by how many rooms lie between a room and the start, the start's on the left.
    std::vector<int> depth(rooms.size(), -1);
    std::vector<std::size_t> order{0};
    depth[0] = 0;
    for (std::size_t next = 0; next < order.size(); ++next)
        for (const RoomLink& link : rooms[order[next]].links)
            if (link.targetRoom >= 0 && std::size_t(link.targetRoom) < rooms.size() &&
                depth[link.targetRoom] < 0) {
                depth[link.targetRoom] = depth[order[next]] + 1;
                order.push_back(std::size_t(link.targetRoom));
            }
    int columns = 0;
    for (std::size_t r = 0; r < rooms.size(); ++r)
        if (depth[r] < 0) // no way in: a column of their own, on the right
            order.push_back(r);
    std::vector<int> column(rooms.size(), 0);
    std::vector<int> row(rooms.size(), 0);
    std::vector<int> rowsIn;
    int lastDepth = 0;
    for (const std::size_t r : order) {
        column[r] = depth[r] >= 0 ? depth[r] : lastDepth + 1;
        lastDepth = std::max(lastDepth, depth[r]);
        if (std::size_t(column[r]) >= rowsIn.size())
            rowsIn.resize(std::size_t(column[r]) + 1, 0);
        row[r] = rowsIn[std::size_t(column[r])]++;
        columns = std::max(columns, column[r] + 1);
    }
    const int rowCount = *std::max_element(rowsIn.begin(), rowsIn.end());
    constexpr int boxWidth = 66;
    constexpr int boxHeight = 26;
    constexpr int across = 96;
    constexpr int down = 38;
    constexpr int margin = 16;
    const std::string path = (std::filesystem::path(folder) / "map.png").string();
    const long long width = 2LL * margin + (columns - 1LL) * across + boxWidth;
    const long long height = 2LL * margin + (rowCount - 1LL) * down + boxHeight;
    if (4 * width * height > (long long)pictureByteLimit) {
        std::cerr << "map.png left out: the map of " << rooms.size()
                  << " rooms would be too large a picture (map.dot holds it)\n";
        return true;
    }
    const auto corner = [&](std::size_t r) {
        return sf::Vector2f(float(margin + column[r] * across), float(margin + row[r] * down));
    };
    QuadCanvas map(unsigned(width), unsigned(height), sf::Color::Black);
    sf::VertexArray lines(sf::Quads);
    for (std::size_t r = 0; r < rooms.size(); ++r)
        for (const RoomLink& link : rooms[r].links) {
            if (link.targetRoom < 0 || std::size_t(link.targetRoom) >= rooms.size() ||
                std::size_t(link.targetRoom) == r)
                continue;
            const std::size_t to = std::size_t(link.targetRoom);
            const sf::Vector2f from = corner(r) + sf::Vector2f(boxWidth, boxHeight / 2.f);
            const sf::Vector2f into = corner(to) + sf::Vector2f(0.f, boxHeight / 2.f + 4.f);
            addLine(lines, from, into, link.type == LockedDoor ? red : cyan);
        }
    map.draw(lines, nullptr);
    sf::VertexArray boxes(sf::Quads);
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const sf::Vector2f c = corner(r);
        const sf::Color edge = r == 0 ? yellow : grey;
        const sf::Vector2f size(boxWidth, boxHeight);
        for (const sf::Vector2f& p :
             {c, c + sf::Vector2f(size.x, 0.f), c + size, c + sf::Vector2f(0.f, size.y)})
            boxes.append(sf::Vertex(p, sf::Color(24, 24, 48)));
        addLine(boxes, c, c + sf::Vector2f(size.x, 0.f), edge);
        addLine(boxes, c + sf::Vector2f(size.x, 0.f), c + size, edge);
        addLine(boxes, c + size, c + sf::Vector2f(0.f, size.y), edge);
        addLine(boxes, c + sf::Vector2f(0.f, size.y), c, edge);
    }
    map.draw(boxes, nullptr);
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const sf::Vector2f c = corner(r);
        int keys = 0;
        for (const RoomObject& object : rooms[r].objects)
            keys += object.type == ObjectType::Key;
        for (const Enemy& enemy : rooms[r].enemies)
            keys += isEnemyKind(enemy.type) && enemy.dropType == ObjectType::Key;
        drawText(map, int(c.x) + boxWidth / 2, int(c.y) + 1, "room " + std::to_string(r), Center,
                 r == 0 ? yellow : grey);
        if (keys > 0)
            drawText(map, int(c.x) + boxWidth / 2, int(c.y) + 13,
                     std::to_string(keys) + (keys == 1 ? " key" : " keys"), Center, yellow);
    }
    return save(map.picture(), path);
}

std::size_t RoomPictures::overviewSheets(std::size_t rooms) {
    return (rooms + roomsPerSheet - 1) / roomsPerSheet;
}

namespace {

// The number in a name of the form prefix + digits + ".png", or false.
bool numberedName(const std::string& name, const std::string& prefix, std::size_t& number) {
    const std::string suffix = ".png";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix))
        return false;
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::stoul(digits);
    return true;
}

} // namespace

std::vector<std::string> RoomPictures::outputNames(std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t r = 0; r < count; ++r)
        names.push_back(roomName(r));
    for (std::size_t sheet = 0; sheet < overviewSheets(count); ++sheet)
        names.push_back(sheetName(sheet));
    names.push_back("map.dot");
    names.push_back("map.png");
    return names;
}

std::size_t RoomPictures::removeStale(const std::string& folder, std::size_t count,
                                      const std::vector<std::string>& keep) {
    std::size_t removed = 0;
    std::error_code failure;
    const std::size_t sheets = overviewSheets(count);
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::string name = entry.path().filename().string();
        std::size_t number = 0;
        const bool stale =
            (numberedName(name, "room-", number) && number >= count && name == roomName(number)) ||
            (numberedName(name, "overview-", number) && number > sheets &&
             name == sheetName(number - 1));
        std::error_code kind;
        const bool kept = std::any_of(keep.begin(), keep.end(), [&](const std::string& path) {
            return isSameFile(entry.path().string(), path);
        });
        if (stale && !kept && entry.is_regular_file(kind) && !entry.is_symlink(kind) &&
            std::filesystem::remove(entry.path(), kind))
            ++removed;
    }
    return removed;
}

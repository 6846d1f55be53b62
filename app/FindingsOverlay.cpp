/*
 * Shows over the play what the checker found in the dungeon file, or why a save was refused. check
 * and refused replace the banner's lines and the marked cells, and drop the text objects made from
 * the old banner. draw makes those objects again at the next frame, then paints the banner and the
 * outlines of the current room's marked cells. An empty banner means there is nothing to draw,
 * marks included.
 */
#include "app/FindingsOverlay.h"

#include "app/Game.h"
#include "checks/CheckReportText.h"
#include "checks/DungeonCheck.h"
#include "data/ShownText.h"
#include "dungeon/RoomDrawing.h"
#include "ui/BMPFont.h"
#include "ui/Canvas.h"
#include "ui/ScreenLayout.h"

#include <iostream>

namespace {

// The banner sits on the screen's top rows, clear of the room, its lines clipped to the screen.
constexpr std::size_t bannerColumns = 42;
constexpr int bannerTop = 1;

// The dots count towards the width: a line of 50 characters keeps its first 39 and ends up 42
// long.
std::string clipped(const std::string& line) {
    return line.size() <= bannerColumns ? line : line.substr(0, bannerColumns - 3) + "...";
}

// The text on two lines of the banner, broken at a space where one falls near the end.
std::vector<std::string> wrapped(const std::string& text) {
    if (text.size() <= bannerColumns)
        return {text};
    // The search may hit the space just after the last column, which allows a full first line. A
    // space before column 21 would leave that line too short, so the text is then cut at 42. With
    // 60 characters and the last usable space at 40, the lines are 40 and 19 long.
    std::size_t cut = text.rfind(' ', bannerColumns);
    if (cut == std::string::npos || cut < bannerColumns / 2)
        cut = bannerColumns;
    const std::size_t rest = text.find_first_not_of(' ', cut);
    return {text.substr(0, cut), clipped(rest == std::string::npos ? "" : text.substr(rest))};
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void addLine(sf::VertexArray& quads, sf::Vector2f from, sf::Vector2f to, const sf::Color& colour) {
    // One pixel wide, along the line; the outlines' edges run two across for one down.
    const sf::Vector2f down(0.f, 1.f);
    // sf::Quads takes four vertices at a time and needs them in order round the shape, hence "to"
    // before its lower neighbour.
    for (const sf::Vector2f& corner : {from, to, to + down, from + down})
        quads.append(sf::Vertex(corner, colour));
}

} // namespace

FindingsOverlay::FindingsOverlay() = default;
FindingsOverlay::~FindingsOverlay() = default;

void FindingsOverlay::check(const std::string& path, const std::string& text) {
    const DungeonReport report = checkDungeon(text);
    for (const std::string& line : findingLines(path, text, report))
        std::cerr << line << std::endl;
    banner.clear();
    marks.clear();
    // Rooms without marks get an empty entry too, because draw uses the room's number as the
    // index.
    for (const std::vector<MarkedCell>& cells : markedCells(report)) {
        marks.emplace_back();
        for (const MarkedCell& cell : cells)
            marks.back().push_back({cell.x, cell.y, cell.isError});
    }
    if (!report.findings.empty()) {
        // The banner has space for one finding: the first error that does not have follows set, or
        // the first finding of whatever kind if there is no such error.
        const Finding* first = &report.findings.front();
        for (const Finding& finding : report.findings)
            if (finding.severity == Severity::Error && !finding.follows) {
                first = &finding;
                break;
            }
        banner.push_back(counted(report.errors.size(), "error", "errors") + ", " +
                         counted(report.warnings.size(), "warning", "warnings") + " (see stderr)");
        for (const std::string& line : wrapped(shownText(first->text)))
            banner.push_back(line);
    }
    // draw makes the texts only when there are none, so without this it would go on showing the
    // old banner.
    texts.clear();
}

void FindingsOverlay::refused(const std::string& path, const std::string& reason) {
    // The file's name is known: the place and the reason are what count.
    std::string why = shownText(reason);
    // The path goes through shownText as the reason did, or the two might not match. "a.json:4:7:
    // bad" is cut to "4:7: bad".
    const std::string named = shownText(path) + ":";
    if (why.compare(0, named.size(), named) == 0)
        why = why.substr(named.size());
    banner = {"save refused: the last good one goes on"};
    for (const std::string& line : wrapped(why))
        banner.push_back(line);
    // The old marks belong to a version that is no longer the one on disk.
    marks.clear();
    texts.clear();
}

// Called from draw, not from check or refused, so the game's font is needed only once something is
// drawn. The first line is the red heading and the others are white.
void FindingsOverlay::makeTexts() const {
    const BMPFont& font = Game::instance().font;
    for (std::size_t i = 0; i < banner.size(); ++i) {
        texts.emplace_back(
            font.makeText(screenCentre, bannerTop + int(i) * fontCellHeight, banner[i], Center));
        texts.back()->setColor(i == 0 ? sf::Color(255, 96, 96) : sf::Color::White);
    }
}

void FindingsOverlay::draw(Canvas& window, int room) const {
    if (banner.empty())
        return;
    // The two extra rows are the one above the text, from bannerTop, and one below it.
    sf::RectangleShape backing(
        sf::Vector2f(float(screenWidth), float(fontCellHeight * int(banner.size()) + 2)));
    backing.setFillColor(sf::Color(0, 0, 0, 208));
    window.draw(backing);
    if (texts.empty())
        makeTexts();
    for (const auto& text : texts)
        window.draw(*text);
    // After a refused save marks is empty, and it has only as many entries as the checker gave, so
    // the room's number is tested before it is used.
    if (room < 0 || room >= static_cast<int>(marks.size()) || marks[room].empty())
        return;
    sf::VertexArray outlines(sf::Quads);
    for (const Outline& cell : marks[room]) {
        // With the corner at (100, 50) the diamond runs from (116, 82) to (131, 89), (116, 97),
        // (101, 89) and back.
        const ScreenPoint corner = cellCorner(cell.x, cell.y);
        // The floor's diamond: its top, right, bottom and left corners.
        const sf::Vector2f top(float(corner.x + 16), float(corner.y + 32));
        const sf::Vector2f right(float(corner.x + 31), float(corner.y + 39));
        const sf::Vector2f bottom(float(corner.x + 16), float(corner.y + 47));
        const sf::Vector2f left(float(corner.x + 1), float(corner.y + 39));
        const sf::Color colour = cell.isError ? sf::Color(255, 48, 48) : sf::Color(255, 224, 0);
        addLine(outlines, top, right, colour);
        addLine(outlines, right, bottom, colour);
        addLine(outlines, bottom, left, colour);
        addLine(outlines, left, top, colour);
    }
    window.draw(outlines);
}

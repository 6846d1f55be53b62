#pragma once

#include "dungeon/DocumentPlaces.h"
#include "dungeon/EnemyKinds.h"
#include "dungeon/HeroRules.h"
#include "dungeon/Room.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

enum class Severity { Error, Warning };

// A cell a finding is about, in any room.
struct FindingCell {
    int room = 0;
    int x = 0;
    int y = 0;
};

// One thing the checker found, recorded where it was found: how grave it is, the room, element
// and key it is about (the place in the file comes from these, never from the wording), the cells
// it concerns, and its text, which starts with the spot's name ("room 0, link 1: ...").
struct Finding {
    Severity severity = Severity::Error;
    DocumentSpot spot;
    std::vector<FindingCell> cells;
    std::string text;
    // Follows from an earlier finding (a key misspelled leaves the one meant missing): shown
    // after the others, marked as such.
    bool follows = false;
};

// What a designer needs to hear about a dungeon document: errors (the game refuses the file, or
// it cannot be won or shows broken pictures) and warnings (probably not what was meant).
struct DungeonReport {
    std::vector<Finding> findings; // in the order found
    // The findings' texts by severity, in the same order.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<Room> rooms; // as loaded; empty when the loader refuses the file
    std::array<int, enemyKindCount> enemiesByKind{};
    std::array<int, objectTypeCount> objectsByType{};
    std::array<int, linkTypeCount> linksByType{};
    int enemies = 0;
    int objects = 0;
    int drops = 0; // objects enemies leave behind when killed
    int links = 0;

    // Records a finding about spot; its text is the spot's name, ": " and what.
    void add(Severity severity, const DocumentSpot& spot, const std::string& what,
             std::vector<FindingCell> cells = {}, bool follows = false);
    void error(const DocumentSpot& spot, const std::string& what,
               std::vector<FindingCell> cells = {}) {
        add(Severity::Error, spot, what, std::move(cells));
    }
    void warn(const DocumentSpot& spot, const std::string& what,
              std::vector<FindingCell> cells = {}) {
        add(Severity::Warning, spot, what, std::move(cells));
    }
};

// A cell where the hero appears in a room: the start, or the far end of a passage.
struct Arrival {
    int x = 0;
    int y = 0;
    int dir = startFacing; // the facing the hero arrives with
};

// Checks a dungeon document: the loader's rules first, then, on a file that loads, the design
// rules (floor under everything, arrivals, messages, ways back, fair arrivals) and a search for
// the goal over rooms, cells, keys carried and doors opened.
DungeonReport checkDungeon(const std::string& text);

// The distinct cells where the hero can appear in the given room, in link order (the start first
// for room 0).
std::vector<Arrival> arrivalsInto(const std::vector<Room>& rooms, int room);

// A cell findings are about, in one room: outlined red for an error, yellow for a warning.
struct MarkedCell {
    int x = 0;
    int y = 0;
    bool isError = false;
};
// Per room of the report, the cells its findings concern, warnings first so that an error on the
// same cell is drawn over it.
std::vector<std::vector<MarkedCell>> markedCells(const DungeonReport& report);

// One line: rooms, enemies by kind, objects, links by type, errors and warnings.
std::string summaryLine(const DungeonReport& report);

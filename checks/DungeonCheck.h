#pragma once

#include "dungeon/EnemyKinds.h"
#include "dungeon/Room.h"

#include <array>
#include <string>
#include <vector>

// What a designer needs to hear about a dungeon document: errors (the game refuses the file, or
// it cannot be won or shows broken pictures) and warnings (probably not what was meant).
struct DungeonReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<Room> rooms; // as loaded; empty when the loader refuses the file
    std::array<int, enemyKindCount> enemiesByKind{};
    std::array<int, 11> objectsByType{};
    std::array<int, 5> linksByType{};
    int enemies = 0;
    int objects = 0;
    int drops = 0; // objects enemies leave behind when killed
    int links = 0;
};

// A cell where the hero appears in a room: the start, or the far end of a passage.
struct Arrival {
    int x = 0;
    int y = 0;
    int dir = 1; // the facing the hero arrives with
};

// Checks a dungeon document: the loader's rules first, then, on a file that loads, the design
// rules (floor under everything, arrivals, messages, ways back, fair arrivals) and a search for
// the goal over rooms, cells, keys carried and doors opened.
DungeonReport checkDungeon(const std::string& text);

// The distinct cells where the hero can appear in the given room, in link order (the start first
// for room 0).
std::vector<Arrival> arrivalsInto(const std::vector<Room>& rooms, int room);

// One line: rooms, enemies by kind, objects, links by type, errors and warnings.
std::string summaryLine(const DungeonReport& report);

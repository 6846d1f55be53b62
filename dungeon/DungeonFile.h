#pragma once

#include "dungeon/DocumentPlaces.h"
#include "dungeon/Room.h"

#include <string>
#include <vector>

class DStream;

// Reads a dungeon document (JSON with comments) into rooms. True when it parses and every value
// lies where the game relies on it: at least one room, cells in 0..6, link targets that exist,
// "data" long enough for w * h, enemy facings in 0..3, values of the right JSON type. Then one room
// per element of "rooms" is appended. Otherwise nothing is appended and, when errors is given, one
// message per problem is added to it, naming the room, the element and the value.
bool parseDungeon(const std::string& text, std::vector<Room>& rooms,
                  std::vector<std::string>* errors = nullptr);

// What the loader refused, and what it is about.
struct DocumentProblem {
    DocumentSpot spot;
    std::string text; // starts with spotName(spot) and ": " when the spot has a name
};

// As above, with each problem as a record instead of a located message.
bool parseDungeon(const std::string& text, std::vector<Room>& rooms,
                  std::vector<DocumentProblem>& problems);

// Reads "dungeon.json" from the stream and appends one room per element of "rooms"; false when the
// entry is missing, unreadable, not JSON, or unsound (then nothing is appended).
bool loadRooms(DStream& stream, std::vector<Room>& rooms);

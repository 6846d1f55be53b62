#pragma once

#include "dungeon/Room.h"

#include <string>
#include <vector>

class DStream;

// Where every game's dungeon comes from: the pack's "dungeon.json", or the bytes of a file named
// on the command line, read once at start.
namespace DungeonSource {

// Reads the file; false with a one-line reason when it cannot be read or the loader refuses it
// (its first reason, naming room, element and value). On success every later game plays it.
bool useFile(const std::string& path, std::string& reason);
// Back to the pack's dungeon.
void usePack();
// The bytes games are played on: the file's, or the pack's entry; false when they cannot be read.
bool bytes(DStream& stream, std::string& text);
// Loads the rooms of a new game from the chosen dungeon; false when it is refused.
bool loadRooms(DStream& stream, std::vector<Room>& rooms);

} // namespace DungeonSource

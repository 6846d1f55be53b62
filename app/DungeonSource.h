#pragma once

#include "dungeon/Room.h"

#include <string>
#include <vector>

class DStream;

// Where every game's dungeon comes from: the pack's "dungeon.json", or the bytes of a file named
// on the command line, read at start (and again when a watched file changes).
namespace DungeonSource {

// Reads the file and loads its rooms without using it yet; false with a one-line reason when it
// is not a regular file, cannot be read, is too large or the loader refuses it (its first
// reason, as the loader words it).
bool readFile(const std::string& path, std::string& text, std::vector<Room>& rooms,
              std::string& reason);
// Every later game plays these bytes, which readFile accepted.
void useText(std::string text);
// readFile, then useText on success.
bool useFile(const std::string& path, std::string& reason);
// The bytes of the file in use (empty with the pack's dungeon).
const std::string& text();
// Back to the pack's dungeon.
void usePack();
// The bytes games are played on: the file's, or the pack's entry; false when they cannot be read.
bool bytes(DStream& stream, std::string& text);
// Loads the rooms of a new game from the chosen dungeon; false when it is refused.
bool loadRooms(DStream& stream, std::vector<Room>& rooms);

} // namespace DungeonSource

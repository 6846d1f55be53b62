#pragma once

// Dungeon documents for tests, built from named parts instead of long strings: each builder
// returns a JSON object to which a case adds or changes any other field, in writing order.
//
//   dungeon({room(3, 1).with("objects", {object(2, 0, 10)})})

#include <string>
#include <utility>
#include <vector>

namespace support {

class JsonObject {
  public:
    // Sets a field (replacing one of the same name in its place).
    JsonObject& with(const std::string& name, int value);
    JsonObject& with(const std::string& name, const char* text);
    JsonObject& with(const std::string& name, const std::string& text);
    JsonObject& with(const std::string& name, const JsonObject& object);
    JsonObject& with(const std::string& name, const std::vector<JsonObject>& list);
    JsonObject& with(const std::string& name, const std::vector<int>& list);
    // A field written as given, for values the other forms cannot say (text that is not JSON).
    JsonObject& withRaw(const std::string& name, const std::string& json);

    std::string text() const;

  private:
    std::vector<std::pair<std::string, std::string>> fields; // name, value as JSON text
};

// {"rooms": [...]}
std::string dungeon(const std::vector<JsonObject>& rooms);
// A room of w x h cells.
JsonObject room(int w, int h);
// A passage on cell (x, y) toward dir, of the given type, leading to (room, x, y) there.
JsonObject link(int x, int y, int dir, int type, int toRoom, int toX, int toY);
// An enemy standing on (x, y) facing dir; without "object" it drops a key.
JsonObject enemy(int x, int y, int type, int dir);
// An object lying on (x, y).
JsonObject object(int x, int y, int type);
// What an enemy leaves: {"type": T, "mod": M}.
JsonObject drop(int type, int mod);

} // namespace support

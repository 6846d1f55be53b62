#pragma once

// Dungeon documents for tests, built from named parts instead of long strings: each builder
// returns a JSON object to which a case adds or changes any other field, in writing order.
//
//   dungeon({room(3, 1).with("objects", {object(2, 0, 10)})})
//
// A value of the wrong JSON kind, or text that is no JSON at all, goes in through withRaw, so a
// case about such a value shows it as the loader reads it. The text is compact, so a document built
// to crowd the loader's size limit holds as many elements as a hand-written one.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace support {

class JsonObject {
  public:
    // Sets a field (replacing one of the same name in its place) to a number, a text, an object,
    // a list of objects or a list of numbers. A braced list is a list even of one object:
    // with("objects", {object(2, 0, 10)}); an empty one is std::vector<JsonObject>().
    JsonObject& with(const std::string& name, int value);
    JsonObject& with(const std::string& name, const char* text);
    JsonObject& with(const std::string& name, const std::string& text);
    JsonObject& with(const std::string& name, const JsonObject& object);
    JsonObject& with(const std::string& name, const std::vector<JsonObject>& list);
    JsonObject& with(const std::string& name, std::initializer_list<JsonObject> list);
    JsonObject& with(const std::string& name, const std::vector<int>& list);
    JsonObject& with(const std::string& name, std::initializer_list<int> list);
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
// A room's "data": w x h cells of floor (1) but for the holes (0), each given as (x, y).
std::vector<int> tiles(int w, int h, const std::vector<std::pair<int, int>>& holes = {});
// A passage on cell (x, y) toward dir, of the given type, leading to (room, x, y) there.
JsonObject link(int x, int y, int dir, int type, int toRoom, int toX, int toY);
// Where a link leads: the room alone (its cell reads as (0, 0)), or the room and the cell.
JsonObject target(int room);
JsonObject target(int room, int x, int y);
// An enemy standing on (x, y) facing dir; without "object" it drops a key.
JsonObject enemy(int x, int y, int type, int dir);
// An object lying on (x, y).
JsonObject object(int x, int y, int type);
// What an enemy leaves: {"type": T, "mod": M}.
JsonObject drop(int type, int mod);
// A bare cell, {"x": X, "y": Y}: an object, enemy or link whose other fields a case leaves out.
JsonObject at(int x, int y);

} // namespace support

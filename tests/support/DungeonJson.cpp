/*
 * Builds JSON text for dungeon documents. A JsonObject keeps its fields in order as names paired
 * with finished JSON text, every with() overload turns its value into such text and hands it to
 * withRaw, and text() joins the fields. The free functions chain these calls to form rooms, links,
 * enemies and the like.
 */
#include "support/DungeonJson.h"

#include <cstdio>

namespace support {

namespace {

// A JSON string; control bytes are escaped, as a JSON text must not hold them raw.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

template <typename List, typename Text> std::string listOf(const List& items, Text text) {
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        out += (first ? "" : ",") + text(item);
        first = false;
    }
    return out + "]";
}

std::string objectText(const JsonObject& object) {
    return object.text();
}

// A function of its own because the overloaded std::to_string cannot be deduced as listOf's
// template argument.
std::string numberText(int value) {
    return std::to_string(value);
}

} // namespace

// Overwriting in place keeps the field's position and avoids duplicate names, so a case can change
// a builder's default: room(3, 1).with("w", 5) gives {"w":5,"h":1}.
JsonObject& JsonObject::withRaw(const std::string& name, const std::string& json) {
    for (auto& field : fields)
        if (field.first == name) {
            field.second = json;
            return *this;
        }
    fields.emplace_back(name, json);
    return *this;
}

JsonObject& JsonObject::with(const std::string& name, int value) {
    return withRaw(name, std::to_string(value));
}

JsonObject& JsonObject::with(const std::string& name, const char* text) {
    return withRaw(name, quoted(text));
}

JsonObject& JsonObject::with(const std::string& name, const std::string& text) {
    return withRaw(name, quoted(text));
}

// The nested object is rendered now, so later changes to it do not show up here.
JsonObject& JsonObject::with(const std::string& name, const JsonObject& object) {
    return withRaw(name, object.text());
}

JsonObject& JsonObject::with(const std::string& name, const std::vector<JsonObject>& list) {
    return withRaw(name, listOf(list, objectText));
}

JsonObject& JsonObject::with(const std::string& name, std::initializer_list<JsonObject> list) {
    return withRaw(name, listOf(list, objectText));
}

JsonObject& JsonObject::with(const std::string& name, const std::vector<int>& list) {
    return withRaw(name, listOf(list, numberText));
}

JsonObject& JsonObject::with(const std::string& name, std::initializer_list<int> list) {
    return withRaw(name, listOf(list, numberText));
}

std::string JsonObject::text() const {
    std::string out = "{";
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? "," : "") + quoted(fields[i].first) + ":" + fields[i].second;
    return out + "}";
}

std::string dungeon(const std::vector<JsonObject>& rooms) {
    return JsonObject().with("rooms", rooms).text();
}

JsonObject room(int w, int h) {
    return JsonObject().with("w", w).with("h", h);
}

// Cells are stored row by row: with w = 3, the hole (1, 1) clears index 1 * 3 + 1 = 4. Holes must
// lie inside the grid, as the index is not checked.
std::vector<int> tiles(int w, int h, const std::vector<std::pair<int, int>>& holes) {
    std::vector<int> cells(static_cast<std::size_t>(w) * h, 1);
    for (const auto& [x, y] : holes)
        cells[static_cast<std::size_t>(y) * w + x] = 0;
    return cells;
}

// with() returns a reference to the temporary made by at(), and returning by value copies it
// before that temporary is destroyed. A caller chaining further calls must likewise store the
// result as an object, not a reference.
JsonObject link(int x, int y, int dir, int type, int toRoom, int toX, int toY) {
    return at(x, y).with("dir", dir).with("type", type).with("target", target(toRoom, toX, toY));
}

JsonObject target(int room) {
    return JsonObject().with("room", room);
}

JsonObject target(int room, int x, int y) {
    return target(room).with("x", x).with("y", y);
}

JsonObject enemy(int x, int y, int type, int dir) {
    return at(x, y).with("type", type).with("dir", dir);
}

JsonObject object(int x, int y, int type) {
    return at(x, y).with("type", type);
}

JsonObject drop(int type, int mod) {
    return JsonObject().with("type", type).with("mod", mod);
}

JsonObject at(int x, int y) {
    return JsonObject().with("x", x).with("y", y);
}

} // namespace support

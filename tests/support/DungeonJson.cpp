#include "support/DungeonJson.h"

namespace support {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

template <typename T, typename Text> std::string listOf(const std::vector<T>& items, Text text) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + text(items[i]);
    return out + "]";
}

} // namespace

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

JsonObject& JsonObject::with(const std::string& name, const JsonObject& object) {
    return withRaw(name, object.text());
}

JsonObject& JsonObject::with(const std::string& name, const std::vector<JsonObject>& list) {
    return withRaw(name, listOf(list, [](const JsonObject& o) { return o.text(); }));
}

JsonObject& JsonObject::with(const std::string& name, const std::vector<int>& list) {
    return withRaw(name, listOf(list, [](int v) { return std::to_string(v); }));
}

std::string JsonObject::text() const {
    std::string out = "{";
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i ? ", " : "") + quoted(fields[i].first) + ": " + fields[i].second;
    return out + "}";
}

std::string dungeon(const std::vector<JsonObject>& rooms) {
    return JsonObject().with("rooms", rooms).text();
}

JsonObject room(int w, int h) {
    return JsonObject().with("w", w).with("h", h);
}

JsonObject link(int x, int y, int dir, int type, int toRoom, int toX, int toY) {
    return JsonObject()
        .with("x", x)
        .with("y", y)
        .with("dir", dir)
        .with("type", type)
        .with("target", JsonObject().with("room", toRoom).with("x", toX).with("y", toY));
}

JsonObject enemy(int x, int y, int type, int dir) {
    return JsonObject().with("x", x).with("y", y).with("type", type).with("dir", dir);
}

JsonObject object(int x, int y, int type) {
    return JsonObject().with("x", x).with("y", y).with("type", type);
}

JsonObject drop(int type, int mod) {
    return JsonObject().with("type", type).with("mod", mod);
}

} // namespace support

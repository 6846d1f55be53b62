/*
 * Turns byte offsets and spots in a dungeon document into the line and column an editor shows, and
 * puts them in front of messages. DocumentPlaces parses its own copy of the text once; a spot is
 * then followed through the JSON tree to a value, whose start offset is looked up in line tables
 * built in one pass. A spot that cannot be followed to its end falls back to the nearest thing
 * found: the element, the room or the start of the text. Spots with an explicit place skip the
 * tree.
 */
#include "dungeon/DocumentPlaces.h"

#include <json/reader.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Reads a whole number at message[at], moving at past it; false when there is none.
bool readIndex(const std::string& message, std::size_t& at, int& value) {
    const std::size_t start = at;
    long long number = 0;
    while (at < message.size() && std::isdigit(static_cast<unsigned char>(message[at])) &&
           number < 1000000000)
        number = number * 10 + (message[at++] - '0');
    value = static_cast<int>(number);
    return at > start;
}

// The singular a list's elements are named by.
const char* elementWord(const char* list) {
    const std::string name = list;
    if (name == "objects")
        return "object";
    if (name == "links")
        return "link";
    return "enemy";
}

} // namespace

TextPlace placeOf(const std::string& text, std::size_t offset) {
    TextPlace place;
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else if (!isContinuationByte(text[i])) {
            ++place.column;
        }
    }
    return place;
}

TextPlaces::TextPlaces(const std::string& document) : text(document) {
    lineStarts.push_back(0);
    std::size_t continuations = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Entry b holds the count before byte b * 64, so it is taken before byte i itself is
        // counted. 128 bytes need entries 0, 1 and 2, the last for an offset equal to the size; an
        // empty text still gets entry 0.
        if (i % blockSize == 0)
            continuationsBeforeBlock.push_back(continuations);
        if (text[i] == '\n')
            lineStarts.push_back(i + 1);
        continuations += isContinuationByte(text[i]);
    }
    if (text.size() % blockSize == 0)
        continuationsBeforeBlock.push_back(continuations); // the block an offset at the end is in
}

std::size_t TextPlaces::continuationBytesBefore(std::size_t offset) const {
    const std::size_t block = offset / blockSize; // offset is at most the text's size
    std::size_t count = continuationsBeforeBlock[block];
    for (std::size_t i = block * blockSize; i < offset; ++i)
        count += isContinuationByte(text[i]);
    return count;
}

TextPlace TextPlaces::placeOf(std::size_t offset) const {
    offset = std::min(offset, text.size());
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    const std::size_t lineStart = *(after - 1);
    TextPlace place;
    place.line = static_cast<int>(after - lineStarts.begin());
    // Bytes since the line start, less those that take no column. Offset 14 on a line from 10 with
    // one continuation byte between gives 14 - 10 - 1 + 1 = 4.
    place.column = static_cast<int>(
        offset - lineStart -
        (continuationBytesBefore(offset) - continuationBytesBefore(lineStart)) + 1);
    return place;
}

std::string placePrefix(const TextPlace& place) {
    return std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
}

bool splitPlace(const std::string& message, TextPlace& place, std::string& rest) {
    std::size_t at = 0;
    // The parts are tested left to right, and ++at steps over the colon just matched. "12:5: text"
    // gives 12, 5 and "text"; on failure place may already be partly written, while rest is
    // untouched.
    if (!readIndex(message, at, place.line) || message.compare(at, 1, ":") != 0 ||
        !readIndex(message, ++at, place.column) || message.compare(at, 2, ": ") != 0)
        return false;
    rest = message.substr(at + 2);
    return true;
}

DocumentSpot DocumentSpot::ofRoom(int room, std::string key) {
    DocumentSpot spot;
    spot.room = room;
    spot.key = std::move(key);
    return spot;
}

DocumentSpot DocumentSpot::ofElement(int room, const char* list, int index, std::string key) {
    DocumentSpot spot = ofRoom(room, std::move(key));
    // The pointer is kept, not the characters, so list must outlive the spot and its copies;
    // string literals do.
    spot.list = list;
    spot.index = index;
    return spot;
}

DocumentSpot DocumentSpot::at(const TextPlace& place) {
    DocumentSpot spot;
    spot.explicitPlace = true;
    spot.place = place;
    return spot;
}

DocumentSpot DocumentSpot::inPart(const char* name) const {
    DocumentSpot spot = *this;
    spot.part = name;
    return spot;
}

DocumentSpot DocumentSpot::withKey(std::string name, int value) const {
    DocumentSpot spot = *this;
    spot.key = std::move(name);
    spot.valueIndex = value;
    return spot;
}

std::string spotName(const DocumentSpot& spot) {
    if (spot.room < 0)
        return "";
    std::string name = "room " + std::to_string(spot.room);
    if (spot.list)
        name += std::string(", ") + elementWord(spot.list) + " " + std::to_string(spot.index);
    if (spot.part)
        name += std::string(", ") + spot.part;
    return name;
}

// The member text is declared before places, which refers to it and builds its tables from it, so
// that order must stay.
DocumentPlaces::DocumentPlaces(const std::string& document) : text(document) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        skipped = 3;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["allowTrailingCommas"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string ignored;
    try {
        parsed = reader->parse(text.data() + skipped, text.data() + text.size(), &root, &ignored);
    } catch (const Json::Exception&) {
        parsed = false; // a place at the start is still a place
    }
}

// The parser counts offsets from where it was started, so the skipped mark is added back.
TextPlace DocumentPlaces::placeOfValue(const Json::Value& value) const {
    return places.placeOf(skipped + static_cast<std::size_t>(value.getOffsetStart()));
}

// Returns a pointer into root, or null when there is no such room to point into. A list or part
// that does not fit leaves the result at the last element reached.
const Json::Value* DocumentPlaces::elementOf(const DocumentSpot& spot) const {
    if (!parsed || !root.isObject() || !root["rooms"].isArray())
        return nullptr;
    const Json::Value& rooms = root["rooms"];
    if (spot.room < 0)
        return &rooms;
    if (spot.room >= static_cast<int>(rooms.size()) || !rooms[spot.room].isObject())
        return nullptr;
    const Json::Value* element = &rooms[spot.room];
    if (spot.list) {
        const Json::Value& list = (*element)[spot.list];
        if (!list.isArray() || spot.index < 0 || spot.index >= static_cast<int>(list.size()))
            return element;
        element = &list[spot.index];
    }
    if (spot.part && element->isObject() && (*element)[spot.part].isObject())
        element = &(*element)[spot.part];
    return element;
}

TextPlace DocumentPlaces::placeOf(const DocumentSpot& spot) const {
    if (spot.explicitPlace)
        return spot.place;
    const Json::Value* element = elementOf(spot);
    if (!element)
        return places.placeOf(skipped);
    // A key may name a key within its value: "target/room".
    std::string key = spot.key;
    const std::size_t slash = key.find('/');
    // For "target/room" on a link this moves element to the target and leaves "room" as the key.
    // When "target" is no object the key stays whole, matches no member, and the link's own place
    // is returned.
    if (slash != std::string::npos && element->isObject() &&
        (*element)[key.substr(0, slash)].isObject()) {
        element = &(*element)[key.substr(0, slash)];
        key = key.substr(slash + 1);
    }
    if (key.empty() || !element->isObject() || !element->isMember(key))
        return placeOfValue(*element);
    const Json::Value& value = (*element)[key];
    if (value.isArray() && spot.valueIndex >= 0 && spot.valueIndex < static_cast<int>(value.size()))
        return placeOfValue(value[spot.valueIndex]);
    return placeOfValue(value);
}

std::string DocumentPlaces::located(const DocumentSpot& spot, const std::string& message) const {
    const TextPlace place = placeOf(spot);
    const std::string name = spotName(spot);
    const Json::Value* element = spot.explicitPlace ? nullptr : elementOf(spot);
    if (!element || name.empty() || message.compare(0, name.size(), name) != 0)
        return placePrefix(place) + message;
    const TextPlace elementPlace = placeOfValue(*element);
    if (elementPlace.line == place.line)
        return placePrefix(place) + message;
    return placePrefix(place) + name + " (line " + std::to_string(elementPlace.line) + ")" +
           message.substr(name.size());
}

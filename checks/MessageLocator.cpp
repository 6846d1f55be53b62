/*
 * Turns the words of a finding back into a position in the document's text. The constructor parses
 * the document once and keeps the tree, whose values remember their offsets. findNamed follows a
 * name such as "room 2, link 1" down that tree, refined goes on to the value the remaining words
 * speak of, and located puts line and column in front; cellOf uses the same name to read a cell.
 * The wording of messages and the parsing here have to change together, or a message falls back to
 * a coarser place.
 */
#include "checks/MessageLocator.h"

#include <json/reader.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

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

// Whether message holds word at at, moving at past it.
bool readWord(const std::string& message, std::size_t& at, const char* word) {
    const std::string expected = word;
    if (message.compare(at, expected.size(), expected) != 0)
        return false;
    at += expected.size();
    return true;
}

// The key the words start with: a name, quoted or not ("x 9 is ...", "\"data\" holds ...").
std::string leadingKey(const std::string& words) {
    // words must not be empty. Only lower-case letters count, so "(4, 4) is ..." gives an empty
    // key.
    std::size_t at = words[0] == '"' ? 1 : 0;
    const std::size_t start = at;
    while (at < words.size() && std::islower(static_cast<unsigned char>(words[at])))
        ++at;
    return words.substr(start, at - start);
}

} // namespace

MessageLocator::MessageLocator(const std::string& document) : text(document) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        skipped = 3;
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["allowTrailingCommas"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string ignored;
    try {
        // Offsets in the parsed tree count from the first byte after the mark, which is why
        // placeOfValue adds skipped back.
        parsed = reader->parse(text.data() + skipped, text.data() + text.size(), &root, &ignored);
    } catch (const Json::Exception&) {
        parsed = false; // a place at the start is still a place
    }
}

TextPlace MessageLocator::placeOfValue(const Json::Value& value) const {
    return places.placeOf(skipped + static_cast<std::size_t>(value.getOffsetStart()));
}

bool MessageLocator::findNamed(const std::string& message, Named& named) const {
    // root is const here, so looking up an absent key gives a null value instead of adding a
    // member.
    if (!parsed || !root.isObject() || !root["rooms"].isArray())
        return false;
    const Json::Value& rooms = root["rooms"];
    for (std::size_t start = message.find("room "); start != std::string::npos;
         start = message.find("room ", start + 1)) {
        std::size_t at = start + 5;
        int room = 0;
        // A letter before the word ("bedroom 2"), a missing number or a room the document lacks
        // sends the search on to the next "room ".
        if ((start > 0 && std::isalpha(static_cast<unsigned char>(message[start - 1]))) ||
            !readIndex(message, at, room) || room >= static_cast<int>(rooms.size()) ||
            !rooms[room].isObject())
            continue;
        named.room = room;
        named.element = &rooms[room];
        named.nameEnd = at;
        const std::pair<const char*, const char*> kinds[] = {
            {"object", "objects"}, {"link", "links"}, {"enemy", "enemies"}};
        for (const auto& [kind, list] : kinds) {
            // Each try works on its own copy of at, so a failed one leaves the next kind starting
            // from the same spot.
            std::size_t after = at;
            int index = 0;
            if (readWord(message, after, ", ") && readWord(message, after, kind) &&
                readWord(message, after, " ") && readIndex(message, after, index)) {
                const Json::Value& elements = rooms[room][list];
                if (elements.isArray() && index < static_cast<int>(elements.size()) &&
                    elements[index].isObject()) {
                    named.element = &elements[index];
                    named.item = named.element;
                    named.nameEnd = after;
                }
                // The kind was recognised, so the others need no try; an index past the end of the
                // list leaves the name at the room alone.
                break;
            }
        }
        // A part is looked for only within an element. item is left alone, so for "room 2, link 1,
        // target" element becomes the target while cellOf still gives the link's own cell.
        for (const char* part : {"target", "object"}) {
            std::size_t after = named.nameEnd;
            if (named.element != &rooms[room] && readWord(message, after, ", ") &&
                readWord(message, after, part) && (*named.element)[part].isObject()) {
                named.element = &(*named.element)[part];
                named.nameEnd = after;
            }
        }
        return true;
    }
    return false;
}

const Json::Value& MessageLocator::refined(const Named& named, const std::string& message) const {
    const Json::Value& element = *named.element;
    if (message.compare(named.nameEnd, 2, ": ") != 0)
        return element;
    const std::string words = message.substr(named.nameEnd + 2);
    if (words.empty())
        return element;
    if (words[0] == '(' && element.isMember("x"))
        return element["x"]; // "(4, 4) is not floor": the element's cell
    const std::string key = leadingKey(words);
    if (key.empty() || !element.isMember(key))
        return element;
    const Json::Value& value = element[key];
    // A message about "target room 9" points at the number inside the target, not at the target's
    // opening brace.
    if (key == "target" && value.isObject() && words.compare(0, 12, "target room ") == 0 &&
        value.isMember("room"))
        return value["room"];
    std::size_t at = words.find(" value ");
    int index = 0;
    // 7 is the length of " value ": words starting "data" value 12 lead to entry 12 of the array,
    // and an index past its end falls back to the array itself.
    if (value.isArray() && at != std::string::npos && (at += 7, readIndex(words, at, index)) &&
        index < static_cast<int>(value.size()))
        return value[index];
    return value;
}

std::string MessageLocator::located(const std::string& message) const {
    TextPlace place;
    std::string rest;
    if (splitPlace(message, place, rest))
        return message;
    Named named;
    if (!findNamed(message, named)) {
        // About the whole dungeon: its list of rooms, or the start of the file.
        const bool hasRooms = parsed && root.isObject() && root.isMember("rooms");
        return placePrefix(hasRooms ? placeOfValue(root["rooms"]) : places.placeOf(skipped)) +
               message;
    }
    const TextPlace elementPlace = placeOfValue(*named.element);
    const TextPlace valuePlace = placeOfValue(refined(named, message));
    if (valuePlace.line == elementPlace.line)
        return placePrefix(valuePlace) + message;
    return placePrefix(valuePlace) + message.substr(0, named.nameEnd) + " (line " +
           std::to_string(elementPlace.line) + ")" + message.substr(named.nameEnd);
}

bool MessageLocator::cellOf(const std::string& message, int& room, int& x, int& y) const {
    Named named;
    if (!findNamed(message, named))
        return false;
    if (!named.item)
        return false;
    const Json::Value& element = *named.item;
    if (!element["x"].isInt() || !element["y"].isInt())
        return false;
    room = named.room;
    x = element["x"].asInt();
    y = element["y"].asInt();
    return true;
}

#pragma once

#include "dungeon/DocumentPlaces.h"

#include <json/value.h>

#include <cstddef>
#include <string>
#include <vector>

// Finds where in a dungeon document a message's room or element stands. Messages name what they
// are about in words ("room 2, link 1: x 9 is outside 0..6"); the locator reads the first such
// name and, when the words after it start with one of the element's keys, the key's value, so
// every message of the checker and the loader gets a place without each one carrying it.
class MessageLocator {
  public:
    // Parses text leniently, as the game does; a text that does not parse locates everything at
    // its start.
    explicit MessageLocator(const std::string& text);
    MessageLocator(const MessageLocator&) = delete;
    MessageLocator& operator=(const MessageLocator&) = delete;

    // The message with "LINE:COLUMN: " in front; a message that already starts with a place is
    // returned as it is. When the place is a value inside the element, " (line N)" after the
    // element's name gives the line the element starts on.
    std::string located(const std::string& message) const;

    // The cell the message is about: the room and the "x" and "y" of the element it names; false
    // when it names no room, or an element without a cell.
    bool cellOf(const std::string& message, int& room, int& x, int& y) const;

  private:
    struct Named {
        const Json::Value* element = nullptr; // the room, or the element within it
        const Json::Value* item = nullptr;    // the object, link or enemy, when one is named
        std::size_t nameEnd = 0;              // where the words naming it end in the message
        int room = -1;
    };
    bool findNamed(const std::string& message, Named& named) const;
    // The value the words after the name point at, or the element itself.
    const Json::Value& refined(const Named& named, const std::string& message) const;
    TextPlace placeOfValue(const Json::Value& value) const;

    std::string text;
    TextPlaces places{text};
    std::size_t skipped = 0; // a byte-order mark the parse starts after
    bool parsed = false;
    Json::Value root;
};

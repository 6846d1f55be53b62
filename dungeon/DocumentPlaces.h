#pragma once

#include <json/value.h>

#include <cstddef>
#include <string>
#include <vector>

// A place in a text as editors count it: lines and columns (characters, not bytes) from 1.
struct TextPlace {
    int line = 1;
    int column = 1;
};

// The place of a byte offset in text.
TextPlace placeOf(const std::string& text, std::size_t offset);

// Places of many offsets in one text, each found without walking the text from its start: a
// report on a 1 MiB file can hold tens of thousands of messages.
class TextPlaces {
  public:
    // Keeps a reference to text, which must outlive it.
    explicit TextPlaces(const std::string& text);
    TextPlace placeOf(std::size_t offset) const;

  private:
    // Continuation bytes of UTF-8 before offset: they take no column of their own.
    std::size_t continuationBytesBefore(std::size_t offset) const;

    const std::string& text;
    std::vector<std::size_t> lineStarts;
    std::vector<std::size_t> continuationsBeforeBlock; // per block of blockSize bytes
    static constexpr std::size_t blockSize = 64;
};
// "LINE:COLUMN: " for the place, the prefix every located message starts with.
std::string placePrefix(const TextPlace& place);
// Splits a located message into its place and the rest; false when it starts with no place.
bool splitPlace(const std::string& message, TextPlace& place, std::string& rest);

// What a message about a dungeon document is about, set where the message is made: the whole
// document, a room, or an element of a room (an object, link or enemy, or the target or object
// within one), and the key of it the message points at.
struct DocumentSpot {
    int room = -1;              // -1: the document as a whole
    const char* list = nullptr; // "objects", "links" or "enemies"; null: the room itself
    int index = -1;             // within list
    const char* part = nullptr; // "target" or "object" within the element, or null
    std::string
        key; // the key the message is about ("target/room" within a value); empty: the element
    int valueIndex = -1;        // an element of the key's array value, or -1
    bool explicitPlace = false; // place below was found in the text itself
    TextPlace place;

    static DocumentSpot document() { return {}; }
    static DocumentSpot ofRoom(int room, std::string key = "");
    static DocumentSpot ofElement(int room, const char* list, int index, std::string key = "");
    static DocumentSpot at(const TextPlace& place);
    DocumentSpot inPart(const char* part) const;
    DocumentSpot withKey(std::string key, int valueIndex = -1) const;
};

// How messages name a spot: "room 2", "room 2, link 1", "room 2, enemy 0, object"; empty for the
// document.
std::string spotName(const DocumentSpot& spot);

// Finds where spots stand in one dungeon document.
class DocumentPlaces {
  public:
    // Parses text leniently, as the game does; a text that does not parse places everything at
    // its start.
    explicit DocumentPlaces(const std::string& text);
    DocumentPlaces(const DocumentPlaces&) = delete;
    DocumentPlaces& operator=(const DocumentPlaces&) = delete;

    // Where the spot's value stands (its key's value, else the element, else "rooms").
    TextPlace placeOf(const DocumentSpot& spot) const;

    // "LINE:COLUMN: " and the message about spot, which starts with spotName(spot). When the
    // value stands on another line than its element, " (line N)" after the name gives the
    // element's line.
    std::string located(const DocumentSpot& spot, const std::string& message) const;

  private:
    const Json::Value* elementOf(const DocumentSpot& spot) const;
    TextPlace placeOfValue(const Json::Value& value) const;

    std::string text;
    TextPlaces places{text};
    std::size_t skipped = 0; // a byte-order mark the parse starts after
    bool parsed = false;
    Json::Value root;
};

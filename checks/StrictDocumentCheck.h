#pragma once

#include "checks/DungeonCheck.h"

#include <string>
#include <vector>

// One key an element of the document may hold.
// Its JSON type and range are the format manual's, where they are written as the manual's keys
// table has them.
struct KeyRule {
    const char* name;
    const char* absent; // what the game reads when the key is absent; null for a required key
    const char* type;   // "number", "string", "array" or "object"
    const char* range;  // the values that make sense, as the manual words them
    int low = 0;        // for a number, or the count of an array, when low <= high
    int high = -1;
};

// The keys of one element, in the order the checker lists them, by the element's name in the
// format's manual: "document", "room", "object", "link", "target", "enemy" or "drop" (an
// enemy's object); null for any other name. The manual's table of keys is checked against these.
const std::vector<KeyRule>* keyRulesOf(const std::string& element);

// What the game's lenient loader lets pass but a designer almost never means, found in the
// document's text: unknown keys (with the nearest known one), missing keys (with what the game
// reads instead), a key given twice in one object, numbers written as 07, 7.0 or 7e0, w or h
// outside 1..7 and "data" longer than w x h. Each finding is placed where the fault stands in the
// text and names the room or element it is about. Nothing is added for a text that is no JSON
// document (the loader says why).
// The elements (and parts) with a key that looks misspelt are added to misspelt: what the checker
// finds about them later mostly follows from that one mistake.
void checkDocumentStrictly(const std::string& text, DungeonReport& report,
                           std::vector<DocumentSpot>& misspelt);

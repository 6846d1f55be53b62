/*
 * Finds what a lenient parse accepts in a dungeon document but its writer hardly meant: misspelt,
 * repeated or missing keys, nulls, odd spellings of numbers, surplus cells. The KeyRule tables say
 * which keys each kind of object has, and keyRulesOf gives them to other code. The text is gone
 * through twice, by jsoncpp for the values and by keysOf for the keys as written, and the two meet
 * at the offset of each object's opening brace. StrictChecker then descends from the document
 * through the rooms to their elements and parts, adding findings to the report.
 */
#include "checks/StrictDocumentCheck.h"

#include "data/NearestName.h"
#include "dungeon/DocumentPlaces.h"
#include "dungeon/EnemyKinds.h"
#include "dungeon/Room.h"

#include <json/reader.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <utility>

namespace {

// The keys of each kind of object, as the loader reads them. A required key is one whose absence
// is almost always a mistake (a room of no cells, a link to the start, an enemy of kind 0).
// The loader itself refuses a document without "rooms", so it is no optional key, nor reported
// a second time as missing.
const std::vector<KeyRule> documentKeys = {{"rooms", nullptr, "array", "1..1000 rooms", 1, 1000}};
// A null second field marks a key as required; otherwise it words what the game reads when the key
// is absent. Where a row has bounds, its range text and its numbers say the same thing and have to
// change together.
const std::vector<KeyRule> roomKeys = {{"w", nullptr, "number", "1..7", 1, 7},
                                       {"h", nullptr, "number", "1..7", 1, 7},
                                       {"message", "none", "string", "see Font"},
                                       {"data", "all of w x h is floor", "array", "w x h numbers"},
                                       {"objects", "none", "array", "objects"},
                                       {"links", "none", "array", "links"},
                                       {"enemies", "none", "array", "enemies"}};
const std::vector<KeyRule> objectKeys = {{"x", "0", "number", "0..6", 0, 6},
                                         {"y", "0", "number", "0..6", 0, 6},
                                         {"type", nullptr, "number", "0..10", 0, 10},
                                         {"mod", "0", "number", "-9999..9999", -9999, 9999}};
const std::vector<KeyRule> linkKeys = {{"x", "0", "number", "0..6", 0, 6},
                                       {"y", "0", "number", "0..6", 0, 6},
                                       {"target", nullptr, "object", "target"},
                                       {"dir", "0, toward y - 1", "number", "0..3", 0, 3},
                                       {"type", "0, an open passage", "number", "0..4", 0, 4}};
const std::vector<KeyRule> targetKeys = {{"room", "0", "number", "a room", 0, 999},
                                         {"x", "0", "number", "0..6", 0, 6},
                                         {"y", "0", "number", "0..6", 0, 6}};
static_assert(enemyKindCount == 3, "the enemy's type range below names the kinds");
const std::vector<KeyRule> enemyKeys = {{"x", "0", "number", "0..6", 0, 6},
                                        {"y", "0", "number", "0..6", 0, 6},
                                        {"type", nullptr, "number", "0..2", 0, 2},
                                        {"dir", "0, toward y - 1", "number", "0..3", 0, 3},
                                        {"object", "it leaves a key", "object", "drop"}};
const std::vector<KeyRule> dropKeys = {{"type", "0, a key", "number", "-1..10", -1, 10},
                                       {"mod", "0", "number", "-9999..9999", -9999, 9999}};

} // namespace

// The returned table lives as long as the program, so callers may keep the pointer; a name that is
// not listed gives null.
const std::vector<KeyRule>* keyRulesOf(const std::string& element) {
    static const std::pair<const char*, const std::vector<KeyRule>*> elements[] = {
        {"document", &documentKeys}, {"room", &roomKeys},     {"object", &objectKeys},
        {"link", &linkKeys},         {"target", &targetKeys}, {"enemy", &enemyKeys},
        {"drop", &dropKeys}};
    for (const auto& [name, rules] : elements)
        if (element == name)
            return rules;
    return nullptr;
}

namespace {

// What the game reads for a required key that is absent.
std::string readsAs(const char* key) {
    // An absent target is a whole object, so its reading is worded as the place it leads to; the
    // other required keys reported as missing are numbers.
    return std::string(key) == "target" ? "room 0, (0, 0)" : "0";
}

// Keys as written, with where each starts, per object (by the offset of its '{').
using KeysByObject = std::map<std::size_t, std::vector<std::pair<std::string, std::size_t>>>;

// at is the opening quote and the result is the offset just past the closing one. The character
// after a backslash is skipped with it, so an escaped quote does not end the string.
std::size_t skipString(const std::string& text, std::size_t at) {
    for (++at; at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\')
            ++at;
    return at + 1;
}

// Gives the offset of the newline that ends a line comment, or the one just past the end of a
// block comment; a comment that never closes runs to the end of the text. The search for the
// closing mark starts after the opening two characters, so the star that opens a comment cannot
// also close it.
std::size_t skipComment(const std::string& text, std::size_t at) {
    if (text.compare(at, 2, "//") == 0) {
        const std::size_t end = text.find('\n', at);
        return end == std::string::npos ? text.size() : end;
    }
    const std::size_t end = text.find("*/", at + 2);
    return end == std::string::npos ? text.size() : end + 2;
}

// Walks a text jsoncpp has parsed, noting every key: the tree jsoncpp builds keeps only the last
// of two equal keys.
KeysByObject keysOf(const std::string& text) {
    // One open brace or bracket. In an object, expectsKey holds from the brace or a comma until
    // the next string, which tells a key from a string value without looking at the colon.
    struct Frame {
        std::size_t start;
        bool isObject;
        bool expectsKey;
    };
    KeysByObject keys;
    // The innermost open container is last, so a comma inside an array does not touch the object
    // around it.
    std::vector<Frame> open;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        // Comments and strings are skipped whole, since a brace, comma or quote inside them is no
        // part of the structure.
        if (c == '/' && at + 1 < text.size() && (text[at + 1] == '/' || text[at + 1] == '*')) {
            at = skipComment(text, at);
        } else if (c == '"') {
            const std::size_t end = skipString(text, at);
            if (!open.empty() && open.back().isObject && open.back().expectsKey) {
                // end lies past the closing quote, so both quotes are taken off the length: for
                // "dir" with its quote at 10, end is 15 and the key is the 3 characters from 11.
                keys[open.back().start].emplace_back(text.substr(at + 1, end - at - 2), at);
                open.back().expectsKey = false;
            }
            at = end;
        } else {
            if (c == '{' || c == '[')
                open.push_back({at, c == '{', c == '{'});
            else if ((c == '}' || c == ']') && !open.empty())
                open.pop_back();
            else if (c == ',' && !open.empty() && open.back().isObject)
                open.back().expectsKey = true;
            ++at;
        }
    }
    return keys;
}

// Checks one document in a single run. It holds references to the text, the report and the list of
// misspelt elements, so these have to outlive it.
class StrictChecker {
  public:
    StrictChecker(const std::string& document, DungeonReport& out,
                  std::vector<DocumentSpot>& misspeltElements)
        : text(document), report(out), misspelt(misspeltElements) {}

    // Parses, fills keys, then checks from the root down. A text that does not parse, or whose
    // root is not an object, gets no finding here.
    void run() {
        skipped = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        Json::CharReaderBuilder builder;
        builder["allowComments"] = true;
        builder["allowTrailingCommas"] = false;
        // Anything but blanks and comments after the root value makes the parse fail instead of
        // being passed over.
        builder["failIfExtra"] = true;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string ignored;
        if (!reader->parse(text.data() + skipped, text.data() + text.size(), &root, &ignored) ||
            !root.isObject())
            return;
        // checkKeys looks objects up in this map, so it has to be filled first. The walk covers
        // the whole text, byte-order mark included, so its offsets need no shift.
        keys = keysOf(text);
        checkKeys(root, DocumentSpot::document(), documentKeys);
        // root is not const, so this lookup adds a null "rooms" when there is none. It has to come
        // after checkKeys, which would otherwise find "rooms" present and not treat a misspelling
        // as standing for it.
        const Json::Value& rooms = root["rooms"];
        if (!rooms.isArray())
            return;
        for (Json::ArrayIndex r = 0; r < rooms.size(); ++r)
            checkRoom(rooms[r], DocumentSpot::ofRoom(static_cast<int>(r)));
    }

  private:
    const std::string& text;
    DungeonReport& report;
    std::vector<DocumentSpot>& misspelt;
    // Length of a leading byte-order mark. Offsets from jsoncpp count from after it, those in keys
    // and places from the start of the text, so it is added wherever the two are brought together.
    std::size_t skipped = 0;
    KeysByObject keys;
    const TextPlaces places{text};

    TextPlace at(std::size_t offset) const { return places.placeOf(offset); }
    TextPlace at(const Json::Value& value) const {
        return at(skipped + static_cast<std::size_t>(value.getOffsetStart()));
    }
    // Returns a copy of the spot with an exact position set, so a finding can name an element and
    // yet point at one key or value inside it.
    static DocumentSpot placed(const TextPlace& place, const DocumentSpot& where) {
        DocumentSpot spot = where;
        spot.explicitPlace = true;
        spot.place = place;
        return spot;
    }
    // follows marks a finding that results from one already added, such as a key that is missing
    // because it was misspelt.
    void error(const TextPlace& place, const DocumentSpot& where, const std::string& what,
               bool follows = false) {
        report.add(Severity::Error, placed(place, where), what, {}, follows);
    }
    void warn(const TextPlace& place, const DocumentSpot& where, const std::string& what) {
        report.add(Severity::Warning, placed(place, where), what);
    }
    // The finding's text names the spot; its place is where the fault stands in the text.
    static const std::string& named(const DocumentSpot&, const std::string& what) { return what; }
    // The value as it was typed, which the parsed number no longer tells: 7 and 07 are the same
    // there.
    std::string rawText(const Json::Value& value) const {
        const std::size_t start = skipped + static_cast<std::size_t>(value.getOffsetStart());
        const std::size_t limit = skipped + static_cast<std::size_t>(value.getOffsetLimit());
        return text.substr(start, limit - start);
    }

    void checkRoom(const Json::Value& room, const DocumentSpot& where) {
        if (!room.isObject())
            return; // the loader names it
        checkKeys(room, where, roomKeys);
        // room is const, so an absent side reads as null. It passes both tests here, checkKeys
        // having reported it already.
        for (const char* side : {"w", "h"}) {
            const Json::Value& value = room[side];
            checkNumber(value, where, side);
            if (value.isInt() && (value.asInt() < 1 || value.asInt() > roomSize))
                error(at(value), where,
                      named(where, std::string(side) + " " + std::to_string(value.asInt()) +
                                       " is outside 1..7: the game plays "
                                       "at most 7 cells a side"));
        }
        checkData(room, where);
        // The last argument names the object nested in each element and the rules for it; floor
        // objects have none.
        checkElements(room["objects"], where, "objects", objectKeys, {});
        checkElements(room["links"], where, "links", linkKeys, {"target", &targetKeys});
        checkElements(room["enemies"], where, "enemies", enemyKeys, {"object", &dropKeys});
    }

    void checkData(const Json::Value& room, const DocumentSpot& where) {
        const Json::Value& data = room["data"];
        if (!data.isArray())
            return;
        for (Json::ArrayIndex i = 0; i < data.size(); ++i) {
            // A null is not numeric, so checkNumber below adds no second finding for it.
            if (data[i].isNull())
                error(at(data[i]), where,
                      "\"data\" value " + std::to_string(i) +
                          " is null, which the game reads as 0, no floor: write 0 or 1");
            checkNumber(data[i], where, "\"data\" value " + std::to_string(i));
        }
        if (!room["w"].isInt() || !room["h"].isInt())
            return;
        // Widened before multiplying, as two large sides would overflow int. With w 3 and h 2
        // needed is 6, and an array of 8 values is reported at data[6], the first one left over. A
        // product of 0 or less is passed over; checkRoom has reported the side that causes it.
        const long long needed = static_cast<long long>(room["w"].asInt()) * room["h"].asInt();
        if (needed > 0 && static_cast<long long>(data.size()) > needed)
            warn(at(data[static_cast<Json::ArrayIndex>(needed)]), where,
                 named(where, "\"data\" holds " + std::to_string(data.size()) +
                                  " values, w x h needs " + std::to_string(needed) +
                                  ": the game never uses the rest"));
    }

    void checkElements(const Json::Value& list, const DocumentSpot& where, const char* kind,
                       const std::vector<KeyRule>& rules,
                       std::pair<const char*, const std::vector<KeyRule>*> part) {
        if (!list.isArray())
            return;
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const Json::Value& element = list[i];
            if (!element.isObject())
                continue;
            const DocumentSpot name =
                DocumentSpot::ofElement(where.room, kind, static_cast<int>(i));
            checkKeys(element, name, rules);
            checkNumbers(element, name, rules);
            // part.first is null for elements without a nested object, so it is tested before
            // part.second is used. A part that is absent or not an object is passed over here.
            if (part.first && element[part.first].isObject()) {
                const DocumentSpot partName = name.inPart(part.first);
                checkKeys(element[part.first], partName, *part.second);
                checkNumbers(element[part.first], partName, *part.second);
            }
        }
    }

    void checkNumbers(const Json::Value& element, const DocumentSpot& where,
                      const std::vector<KeyRule>& rules) {
        // Goes by the rules, not by what is written, so unknown keys get no check here; checkKeys
        // names those.
        for (const KeyRule& rule : rules) {
            if (!element.isMember(rule.name))
                continue;
            const Json::Value& value = element[rule.name];
            // The loader reads null as if the key were absent; a designer meant a value.
            if (value.isNull())
                error(at(value), where,
                      "`" + std::string(rule.name) + "` is null, which the game reads as " +
                          (rule.absent ? rule.absent : readsAs(rule.name)) +
                          ": write a value, or leave the key out");
            else
                checkNumber(value, where, rule.name);
        }
    }

    // The game reads 07, 7.0 and 7e0 all as 7; only the first is no JSON at all.
    void checkNumber(const Json::Value& value, const DocumentSpot& where, const std::string& key) {
        if (!value.isNumeric() || value.isBool())
            return;
        const std::string raw = rawText(value);
        // digits is where the digits begin, after a minus sign. 07 and -07 have a digit following
        // their zero and are errors; 0 and 0.5 pass; 7e0 is a whole number written with an e and
        // gets the warning, while 7.5 gets nothing.
        const std::size_t digits = raw.compare(0, 1, "-") == 0 ? 1 : 0;
        if (raw.size() > digits + 1 && raw[digits] == '0' &&
            std::isdigit(static_cast<unsigned char>(raw[digits + 1])))
            error(at(value), where,
                  named(where, key + " is written " + raw +
                                   ": a leading zero is not JSON; other "
                                   "tools read it differently or refuse it"));
        else if (value.isIntegral() && raw.find_first_of(".eE") != std::string::npos)
            warn(at(value), where,
                 named(where, key + " is written " + raw + ": the game reads the whole number " +
                                  std::to_string(value.asLargestInt()) + "; write it so"));
    }

    void checkKeys(const Json::Value& object, const DocumentSpot& where,
                   const std::vector<KeyRule>& rules) {
        const auto written = keys.find(skipped + static_cast<std::size_t>(object.getOffsetStart()));
        // An object without keys has no entry, so an empty one goes on to the test for missing
        // keys. One that has members but no entry cannot be compared with its text and is left
        // alone.
        if (written == keys.end() && !object.empty())
            return;
        // Each key with the offset of its first use; a third use is therefore still reported
        // against the line of the first.
        std::map<std::string, std::size_t> seen;
        std::map<std::string, std::string> meant; // known key -> the unknown one written for it
        if (written != keys.end()) {
            for (const auto& [key, offset] : written->second) {
                const auto earlier = seen.find(key);
                if (earlier != seen.end())
                    error(at(offset), where,
                          "`" + key + "` is given twice (first on line " +
                              std::to_string(places.placeOf(earlier->second).line) +
                              "): the game takes the last one");
                else
                    seen.emplace(key, offset);
                if (isKnown(key, rules))
                    continue;
                const std::string nearest = nearestKey(key, rules);
                std::string message = "`" + key + "`: no such key";
                if (!nearest.empty())
                    message += "; did you mean `" + nearest + "`?";
                // The unknown key counts as a misspelling only when the known one is absent:
                // "tagret" alone in a link records target as written tagret, while "tagret" beside
                // a real "target" is just an unknown key. The spot is added to misspelt once for
                // each key recorded this way.
                if (!nearest.empty() && !object.isMember(nearest)) {
                    meant.emplace(nearest, key);
                    misspelt.push_back(where);
                }
                error(at(offset), where, message);
            }
        }
        // Collected before the loop below because each plain missing-key message ends with the
        // full list, in the form `x` (0), `y` (0).
        std::string optional;
        for (const KeyRule& rule : rules)
            if (rule.absent)
                optional += std::string(optional.empty() ? "" : ", ") + "`" + rule.name + "` (" +
                            rule.absent + ")";
        for (const KeyRule& rule : rules) {
            // Tables are told apart by address, here and for enemies below, so callers have to
            // pass the tables themselves and not copies.
            if (rule.absent || object.isMember(rule.name) || &rules == &documentKeys)
                continue;
            const auto misspelt = meant.find(rule.name);
            // The misspelling has been reported above, so this message leaves out the list of
            // optional keys and is marked as following: correcting the spelling settles both.
            if (misspelt != meant.end()) {
                error(at(object), where,
                      "`" + std::string(rule.name) + "` is missing (written `" + misspelt->second +
                          "`?): the game reads " + readsAs(rule.name),
                      true);
                continue;
            }
            error(at(object), where,
                  "`" + std::string(rule.name) + "` is missing: the game reads " +
                      readsAs(rule.name) +
                      (optional.empty() ? ""
                                        : "; the optional keys, with what the game "
                                          "reads without them: " +
                                              optional));
        }
        // Without "object" an enemy leaves a key when it dies, rarely what was meant.
        if (&rules == &enemyKeys && !object.isMember("object") && meant.count("object") == 0)
            report.add(Severity::Warning, placed(at(object), where),
                       "no `object`: when killed it leaves a key (type 0); give `object` to say "
                       "what it drops (type -1: nothing)");
    }

    static bool isKnown(const std::string& key, const std::vector<KeyRule>& rules) {
        return std::any_of(rules.begin(), rules.end(),
                           [&](const KeyRule& rule) { return key == rule.name; });
    }

    // The known key an unknown one most likely stands for: a word of another format for the same
    // thing, or a key two edits away at most ("tagret" for "target"); empty when none is near.
    static std::string nearestKey(const std::string& key, const std::vector<KeyRule>& rules) {
        // Tried before the search by edits, because these words are spelt too differently from the
        // keys they stand for. An alias counts only where its key belongs to the table: "items"
        // stands for "objects" in a room but is no alias in a link.
        static const std::pair<const char*, const char*> aliases[] = {
            {"drop", "object"},      {"drops", "object"},  {"item", "object"},
            {"loot", "object"},      {"direction", "dir"}, {"facing", "dir"},
            {"kind", "type"},        {"value", "mod"},     {"to", "target"},
            {"width", "w"},          {"height", "h"},      {"tiles", "data"},
            {"cells", "data"},       {"text", "message"},  {"items", "objects"},
            {"monsters", "enemies"}, {"exits", "links"},   {"doors", "links"}};
        for (const auto& [alias, name] : aliases)
            if (key == alias && isKnown(name, rules))
                return name;
        NearestName nearest(key);
        nearest.typoWithin(3); // further than two edits is a guess, not a likely typo
        for (const KeyRule& rule : rules)
            nearest.offer(rule.name);
        return nearest.found();
    }
};

} // namespace

// Adds to report and misspelt without clearing them. When jsoncpp throws, the findings made up to
// then stay and the rest of the document goes unchecked.
void checkDocumentStrictly(const std::string& text, DungeonReport& report,
                           std::vector<DocumentSpot>& misspelt) {
    try {
        StrictChecker(text, report, misspelt).run();
    } catch (const Json::Exception&) {
        // Every read above is guarded; this only keeps a jsoncpp surprise inside the module.
    }
}

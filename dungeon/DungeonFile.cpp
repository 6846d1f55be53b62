/*
 * Reads dungeon JSON into rooms, all or nothing. The text is parsed, the outer shape is checked
 * with an early return at each fault, and then each room is read to its end while faults pile up
 * in one shared list. Rooms are built aside and appended only if that list is still empty, so the
 * readers may go on with placeholder values after a fault. The problems leave as records, or as
 * messages with a line and column worked out from a second parse. Loading from a stream takes the
 * same path but drops the messages.
 */
#include "dungeon/DungeonFile.h"

#include "data/AssetNames.h"
#include "data/DStream.h"
#include "dungeon/DocumentPlaces.h"
#include "dungeon/DungeonLimits.h"

#include <json/json.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// One value as it appears in the file, on one line, for messages.
std::string quote(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None"; // the comments the reader kept are not the value
    std::string text = Json::writeString(builder, value);
    // The limit counts the dots: a text of 41 bytes becomes its first 37 and "...", 40 in all.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

// The first fault jsoncpp names ("* Line 24, Column 65\n  Syntax error: ..."), as one located
// message: its later lines repeat the place or point at another one, which only confuses.
DocumentProblem syntaxFault(const std::string& text, std::size_t start, const std::string& detail) {
    // These stand when detail does not have the expected form, which puts the fault at the start
    // of the document.
    int line = 1;
    int byteColumn = 1;
    std::sscanf(detail.c_str(), "* Line %d, Column %d", &line, &byteColumn);
    std::size_t offset = start;
    for (int l = 1; l < line && offset < text.size(); ++l) {
        const std::size_t end = text.find('\n', offset);
        offset = end == std::string::npos ? text.size() : end + 1;
    }
    // The column counts bytes from 1, so column 5 on a line starting at byte 100 is byte 104.
    // placeOf later turns the offset into a column in characters.
    offset = std::min(text.size(), offset + static_cast<std::size_t>(std::max(byteColumn, 1) - 1));
    std::size_t before = offset;
    while (before > start && std::isspace(static_cast<unsigned char>(text[before - 1])))
        --before;
    // A closing bracket right after a comma, with nothing but white space between, is reported at
    // the comma, the character to delete. In "[1, 2, ]" the fault is at byte 7, the walk back
    // stops at 6, and byte 5 is named.
    const bool closes = offset < text.size() && (text[offset] == '}' || text[offset] == ']');
    if (closes && before > start && text[before - 1] == ',')
        return {DocumentSpot::at(placeOf(text, before - 1)),
                std::string("not a JSON document: a trailing comma before '") + text[offset] +
                    "' (nothing may follow the last element)"};
    // Takes the second line of detail without its indent; with a single line that line itself
    // serves, and with nothing left the words "syntax error" do.
    const std::size_t first = detail.find('\n');
    std::string what = first == std::string::npos ? detail : detail.substr(first + 1);
    what = what.substr(0, what.find('\n'));
    const std::size_t textStart = what.find_first_not_of(' ');
    what = textStart == std::string::npos ? std::string("syntax error") : what.substr(textStart);
    return {DocumentSpot::at(placeOf(text, offset)), "not a JSON document: " + what};
}

// Reads the rooms of one document, collecting every problem instead of stopping at the first, so a
// designer sees them all in one run of the checker.
class DungeonReader {
  public:
    // Grows while reading and is not cleared in between. Methods compare its size before and after
    // a step to learn whether that step failed, and one entry is enough to refuse the document.
    std::vector<DocumentProblem> problems;

    // Use a new reader for each document: problems left from an earlier one would make this return
    // false.
    bool readDocument(const std::string& text, std::vector<Room>& rooms);

  private:
    // The name goes in front here, so callers pass only what follows it. DocumentPlaces::located
    // relies on that prefix to insert the element's line.
    void report(const DocumentSpot& where, const std::string& what) {
        const std::string name = spotName(where);
        problems.push_back({where, name.empty() ? what : name + ": " + what});
    }

    // Reads parent[key] as a number; an absent key reads as 0. Anything but a whole number in the
    // int range (a string, true, 3.99, a number too large) is reported and reads as 0.
    int number(const Json::Value& parent, const char* key, const DocumentSpot& where);
    // Like number, then reports a value outside low..high.
    int numberIn(const Json::Value& parent, const char* key, const DocumentSpot& where, int low,
                 int high);
    // True when value is null or of the given container type; reports it otherwise.
    bool isNullOr(const Json::Value& value, Json::ValueType type, const std::string& what,
                  const DocumentSpot& where);

    // Parses the whole text as one JSON document: nothing but comments may follow the root.
    bool parseText(const std::string& text, Json::Value& root);
    bool readRoom(const Json::Value& source, const DocumentSpot& where, int roomCount, Room& room);
    void readTiles(const Json::Value& source, const DocumentSpot& where, Room& room);
    void readObjects(const Json::Value& source, const DocumentSpot& where, Room& room);
    void readLinks(const Json::Value& source, const DocumentSpot& where, int roomCount, Room& room);
    void readEnemies(const Json::Value& source, const DocumentSpot& where, Room& room);
};

DocumentSpot element(const DocumentSpot& where, const char* list, Json::ArrayIndex index) {
    return DocumentSpot::ofElement(where.room, list, static_cast<int>(index));
}

// Why value is no int the game can use, or empty when it is one (null counts as 0).
std::string notAnInt(const Json::Value& value) {
    // jsoncpp's isInt also accepts a real without a fraction, so 3.0 passes.
    if (value.isNull() || value.isInt())
        return "";
    if (!value.isNumeric())
        return "is not a number: ";
    // Tells the two remaining cases apart: 3.99 differs from its floor and is not whole, while
    // 3000000000 equals its floor and is simply too large.
    const double real = value.asDouble();
    return std::floor(real) != real ? "is not a whole number: "
                                    : "is not a number in the int range: ";
}

int DungeonReader::number(const Json::Value& parent, const char* key, const DocumentSpot& where) {
    // Parent must be an object or null, as jsoncpp allows a key lookup on nothing else. A null
    // parent gives null for each key, so an absent "target" or "object" reads as zeros.
    const Json::Value& value = parent[key];
    const std::string fault = notAnInt(value);
    if (fault.empty())
        return value.isNull() ? 0 : value.asInt();
    report(where.withKey(key), std::string("\"") + key + "\" " + fault + quote(value));
    return 0;
}

int DungeonReader::numberIn(const Json::Value& parent, const char* key, const DocumentSpot& where,
                            int low, int high) {
    // A value that number has reported comes back as 0 and must not be judged again as if the file
    // held that 0. A value out of range is still returned, so callers go by problems, not by the
    // result.
    const std::size_t before = problems.size();
    const int value = number(parent, key, where);
    if (problems.size() == before && (value < low || value > high))
        report(where.withKey(key), std::string(key) + " " + std::to_string(value) + " is outside " +
                                       std::to_string(low) + ".." + std::to_string(high));
    return value;
}

// Null passes because an absent key reads as null: a null list has size 0 and its loop does not
// run, and a null element is read as one without keys.
bool DungeonReader::isNullOr(const Json::Value& value, Json::ValueType type,
                             const std::string& what, const DocumentSpot& where) {
    if (value.isNull() || value.type() == type)
        return true;
    report(where, what + (type == Json::arrayValue ? " is not an array: " : " is not an object: ") +
                      quote(value));
    return false;
}

bool DungeonReader::parseText(const std::string& text, Json::Value& root) {
    // Checked before parsing, so an oversized text costs neither the time nor the memory of a JSON
    // tree.
    if (text.size() > dungeonSizeLimit) {
        report(DocumentSpot::document(), "the document is longer than the " +
                                             std::to_string(dungeonSizeLimit) +
                                             " bytes a dungeon may hold");
        return false;
    }
    // Some editors start a UTF-8 file with a byte-order mark.
    const char* begin = text.data();
    const char* const end = begin + text.size();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        begin += 3;
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    builder["allowComments"] = true;
    builder["allowTrailingCommas"] = false;
    builder["failIfExtra"] = true; // a second document or garbage after the root
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string detail;
    if (reader->parse(begin, end, &root, &detail))
        return true;
    // The distance from the start of the text, 0 or 3, lets syntaxFault count lines from where the
    // parser began.
    problems.push_back(syntaxFault(text, static_cast<std::size_t>(begin - text.data()), detail));
    return false;
}

// The checks up to the room count build on each other, so each returns at once: looking up "rooms"
// needs an object, and its size means something only for an array. From the first room on, faults
// are collected instead.
bool DungeonReader::readDocument(const std::string& text, std::vector<Room>& rooms) {
    Json::Value root;
    if (!parseText(text, root))
        return false;
    if (!root.isObject()) {
        report(DocumentSpot::document(), "the document is not a JSON object");
        return false;
    }
    const Json::Value& list = root["rooms"];
    if (list.isNull()) {
        report(DocumentSpot::document(), "\"rooms\" is absent: the dungeon needs a start room");
        return false;
    }
    if (!list.isArray()) {
        report(DocumentSpot::document(), "\"rooms\" is not an array: " + quote(list));
        return false;
    }
    if (list.empty()) {
        report(DocumentSpot::document(), "\"rooms\" is empty: the dungeon needs a start room");
        return false;
    }
    if (list.size() > dungeonRoomLimit) {
        report(DocumentSpot::document(),
               "\"rooms\" holds " + std::to_string(list.size()) + " rooms, more than the " +
                   std::to_string(dungeonRoomLimit) + " a dungeon may hold");
        return false;
    }

    // Taken before any room is read, since a link may lead to a room further down the list.
    // Targets are indexes into this document's list. The room limit above keeps the count well
    // inside int.
    const int roomCount = static_cast<int>(list.size());
    std::vector<Room> loaded;
    loaded.reserve(list.size());
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        Room room;
        if (readRoom(list[i], DocumentSpot::ofRoom(static_cast<int>(i)), roomCount, room))
            loaded.push_back(room); // copied: objectAt rebuilt, hero fields unset
    }
    // The return value of readRoom is not enough here: it is true for a room with bad values in
    // it, whose faults show only in problems.
    if (!problems.empty())
        return false;
    rooms.insert(rooms.end(), loaded.begin(), loaded.end());
    return true;
}

bool DungeonReader::readRoom(const Json::Value& source, const DocumentSpot& where, int roomCount,
                             Room& room) {
    // The one fault that ends a room early, because there are no keys to read. After the others
    // the room is read on, so its remaining faults are found too.
    if (!source.isObject()) {
        report(where, "is not an object: " + quote(source));
        return false;
    }
    const Json::Value& message = source["message"];
    if (!message.isNull() && !message.isString()) {
        report(where.withKey("message"), "\"message\" is not a string: " + quote(message));
    } else if (!message.isNull()) {
        room.message = message.asString();
        if (room.message.size() > messageLengthLimit)
            report(where.withKey("message"), "message is " + std::to_string(room.message.size()) +
                                                 " bytes long, more than the " +
                                                 std::to_string(messageLengthLimit) +
                                                 " a message may hold");
    }
    // The size must be read before readTiles, which uses it as the row length and to decide how
    // much data is needed.
    room.w = number(source, "w", where);
    room.h = number(source, "h", where);
    readTiles(source, where, room);
    readObjects(source, where, room);
    readLinks(source, where, roomCount, room);
    readEnemies(source, where, room);
    return true;
}

void DungeonReader::readTiles(const Json::Value& source, const DocumentSpot& where, Room& room) {
    const Json::Value& data = source["data"];
    if (!isNullOr(data, Json::arrayValue, "\"data\"", where.withKey("data")))
        return;
    // An absent "data" differs from an empty one: without it each cell inside w x h becomes 1,
    // while an empty array is reported as too short for a room with any cells.
    const bool hasData = !data.isNull();
    std::vector<unsigned char> bytes;
    for (Json::ArrayIndex i = 0; i < data.size(); ++i) {
        const std::string fault = notAnInt(data[i]);
        if (!fault.empty())
            report(where.withKey("data", static_cast<int>(i)),
                   "\"data\" value " + std::to_string(i) + " " + fault + quote(data[i]));
        // A bad value still adds a 0, so the values after it keep their positions and the count
        // below stays right.
        const int value = fault.empty() && !data[i].isNull() ? data[i].asInt() : 0;
        // For example 260 is stored as 4 and -1 as 255.
        bytes.push_back(static_cast<unsigned char>(value)); // only the low byte
    }
    // Multiplied as long long because w and h may be any int: 100000 x 100000 does not fit in one.
    // With a zero or negative side no cell lies inside, so no data is asked for.
    const long long needed = static_cast<long long>(room.w) * room.h;
    if (hasData && room.w > 0 && room.h > 0 && static_cast<long long>(bytes.size()) < needed) {
        report(where.withKey("data"), "\"data\" holds " + std::to_string(bytes.size()) +
                                          " values, w " + std::to_string(room.w) + " x h " +
                                          std::to_string(room.h) + " needs " +
                                          std::to_string(needed));
        return;
    }
    // Copies from rows of w values to rows of roomSize. With w 3 and roomSize 7, the cell x 2, y 1
    // comes from index 5 and goes to index 9. Cells outside w x h become 0, and columns or rows of
    // the data beyond roomSize are passed over. The length check above keeps the index inside
    // bytes.
    for (int y = 0; y < roomSize; ++y) {
        for (int x = 0; x < roomSize; ++x) {
            const bool inside = x < room.w && y < room.h;
            unsigned char value = 0;
            if (inside)
                value = hasData ? bytes[static_cast<std::size_t>(y) * room.w + x] : 1;
            room.tiles[y * roomSize + x] = value;
        }
    }
}

void DungeonReader::readObjects(const Json::Value& source, const DocumentSpot& where, Room& room) {
    const Json::Value& list = source["objects"];
    if (!isNullOr(list, Json::arrayValue, "\"objects\"", where.withKey("objects")))
        return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const DocumentSpot at = element(where, "objects", i);
        if (!isNullOr(list[i], Json::objectValue, "the object", at))
            continue;
        const std::size_t before = problems.size();
        RoomObject object;
        object.x = numberIn(list[i], "x", at, 0, roomSize - 1);
        object.y = numberIn(list[i], "y", at, 0, roomSize - 1);
        object.type = number(list[i], "type", at);
        object.mod = number(list[i], "mod", at);
        // Only an object without faults is added, so addObject gets cells within 0..roomSize - 1.
        // Type and mod can be any int.
        if (problems.size() == before)
            room.addObject(object);
    }
}

void DungeonReader::readLinks(const Json::Value& source, const DocumentSpot& where, int roomCount,
                              Room& room) {
    const Json::Value& list = source["links"];
    if (!isNullOr(list, Json::arrayValue, "\"links\"", where.withKey("links")))
        return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const DocumentSpot at = element(where, "links", i);
        if (!isNullOr(list[i], Json::objectValue, "the link", at))
            continue;
        RoomLink link;
        link.x = numberIn(list[i], "x", at, 0, roomSize - 1);
        link.y = numberIn(list[i], "y", at, 0, roomSize - 1);
        // Without a "target" the link leads to room 0, cell 0, 0.
        const Json::Value& target = list[i]["target"];
        if (isNullOr(target, Json::objectValue, "\"target\"", at.withKey("target"))) {
            const std::size_t before = problems.size();
            link.targetRoom = number(target, "room", at);
            // With 3 rooms, targets 0..2 exist and 3 is refused. A "room" that was no int is
            // already reported and skips this test.
            if (problems.size() == before && (link.targetRoom < 0 || link.targetRoom >= roomCount))
                report(at.withKey("target/room"),
                       "target room " + std::to_string(link.targetRoom) + " does not exist");
            // With the part set, a fault here is named "room 2, link 1, target" and placed inside
            // the target, so it is not mistaken for the link's own x or y.
            link.targetX = numberIn(target, "x", at.inPart("target"), 0, roomSize - 1);
            link.targetY = numberIn(target, "y", at.inPart("target"), 0, roomSize - 1);
        }
        link.dir = number(list[i], "dir", at);
        link.type = number(list[i], "type", at);
        // Added even after a fault, which does no harm: readDocument then throws away every room
        // it has read.
        room.links.push_back(link);
    }
}

void DungeonReader::readEnemies(const Json::Value& source, const DocumentSpot& where, Room& room) {
    const Json::Value& list = source["enemies"];
    if (!isNullOr(list, Json::arrayValue, "\"enemies\"", where.withKey("enemies")))
        return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const DocumentSpot at = element(where, "enemies", i);
        if (!isNullOr(list[i], Json::objectValue, "the enemy", at))
            continue;
        Enemy enemy;
        enemy.x = numberIn(list[i], "x", at, 0, roomSize - 1);
        enemy.y = numberIn(list[i], "y", at, 0, roomSize - 1);
        // An unknown type is not refused here. Only the facing is limited, to the four directions
        // an EnemyKind has pictures for.
        enemy.type = number(list[i], "type", at);
        enemy.dir = numberIn(list[i], "dir", at, 0, 3);
        // Without "object" the enemy leaves a key: type and mod of an absent object read as 0.
        const Json::Value& drop = list[i]["object"];
        if (isNullOr(drop, Json::objectValue, "\"object\"", at.withKey("object"))) {
            enemy.dropType = number(drop, "type", at.inPart("object"));
            enemy.dropMod = number(drop, "mod", at.inPart("object"));
        }
        // The start values follow from the type alone; keys such as "hp" or "attack" in the
        // document are not read.
        const EnemyStats stats = EnemyStats::forType(enemy.type);
        enemy.hp = stats.hp;
        enemy.attack = stats.attack;
        enemy.defence = stats.defence;
        enemy.xp = stats.xp;
        room.enemies.push_back(enemy);
    }
}

} // namespace

bool parseDungeon(const std::string& text, std::vector<Room>& rooms,
                  std::vector<DocumentProblem>& problems) {
    DungeonReader reader;
    bool sound = false;
    // jsoncpp reports some faults by throwing instead of returning false, such as nesting deeper
    // than its stack limit. Those become one more problem beside the ones already found.
    try {
        sound = reader.readDocument(text, rooms);
    } catch (const Json::Exception& failure) {
        // Every read above is guarded; this only keeps a jsoncpp surprise from leaving the module.
        reader.problems.push_back(
            {DocumentSpot::document(), std::string("unreadable value: ") + failure.what()});
        sound = false;
    }
    // Replaces what the caller's list held, while the overload below adds to errors.
    problems = std::move(reader.problems);
    return sound;
}

bool parseDungeon(const std::string& text, std::vector<Room>& rooms,
                  std::vector<std::string>* errors) {
    std::vector<DocumentProblem> problems;
    const bool sound = parseDungeon(text, rooms, problems);
    // The text is parsed a second time to find the places, so this is done only when there is
    // something to report and a caller to receive it.
    if (errors && !problems.empty()) {
        // Each reason with the place of what it names, so the game and the checker can print
        // FILE:LINE:COLUMN: before it and an editor jumps there.
        const DocumentPlaces places(text);
        for (const DocumentProblem& problem : problems)
            errors->push_back(places.located(problem.spot, problem.text));
    }
    return sound;
}

bool loadRooms(DStream& stream, std::vector<Room>& rooms) {
    if (!stream.open(asset::dungeon))
        return false;
    // The size comes from the pack's header or the file's length: refuse before allocating.
    const sf::Int64 size = stream.getSize();
    // The test for zero or less comes first, so a negative size is not turned into a huge unsigned
    // one by the cast.
    if (size <= 0 || static_cast<unsigned long long>(size) > dungeonSizeLimit)
        return false;
    std::string text(static_cast<std::size_t>(size), '\0');
    // A short read counts as a failure; otherwise the zero bytes left at the end would be parsed
    // as part of the document.
    if (stream.read(&text[0], size) != size)
        return false;
    return parseDungeon(text, rooms);
}

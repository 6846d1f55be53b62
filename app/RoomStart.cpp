/*
 * Works out where the player appears when a run starts in a chosen room, and words the reason when
 * that is impossible. findArrival checks the room and cell numbers, then prefers a link leading
 * there, next the given cell or the usual start position, and last has checkCell test the cell
 * found. placedArrivalReason puts a file path and a place in its text before such a reason.
 */
#include "app/RoomStart.h"

#include "dungeon/DocumentPlaces.h"
#include "dungeon/GridRules.h"
#include "dungeon/HeroRules.h"

namespace {

std::string cellName(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The first link of the dungeon that leads into room, onto (x, y) when cellGiven; null when none.
const RoomLink* firstLinkInto(const std::vector<Room>& rooms, int room, bool cellGiven, int x,
                              int y) {
    // Rooms and links are searched in stored order, so the result is repeatable. It points into
    // rooms and lasts only as long as they stay unchanged.
    for (const Room& from : rooms)
        for (const RoomLink& link : from.links)
            if (link.targetRoom == room && onGrid(link.targetX, link.targetY) &&
                (!cellGiven || (link.targetX == x && link.targetY == y)))
                return &link;
    return nullptr;
}

bool checkCell(const Room& room, const Arrival& arrival, std::string& reason) {
    const std::string where =
        "cell " + cellName(arrival.x, arrival.y) + " of room " + std::to_string(arrival.room);
    if (!isFloorCell(room, arrival.x, arrival.y))
        reason = where + " is not floor";
    else if (livingEnemyAt(room, arrival.x, arrival.y))
        reason = where + " holds an enemy";
    // Relies on reason being empty on entry, which findArrival sees to.
    return reason.empty();
}

} // namespace

std::string placedArrivalReason(const std::string& path, const std::string& text, int roomCount,
                                int room, const std::string& reason) {
    const DocumentPlaces places(text);
    // A room past the last has no place of its own in the text, so the reason is then placed at
    // the document as a whole.
    const DocumentSpot spot =
        room < roomCount ? DocumentSpot::ofRoom(room) : DocumentSpot::document();
    return path + ":" + placePrefix(places.placeOf(spot)) + reason;
}

bool findArrival(const std::vector<Room>& rooms, int room, bool cellGiven, int x, int y,
                 Arrival& arrival, std::string& reason) {
    reason.clear();
    const int count = static_cast<int>(rooms.size());
    if (room < 0 || room >= count) {
        // One room gives "1 room (0)", three give "3 rooms (0 to 2)".
        reason = "there is no room " + std::to_string(room) + ": the dungeon has " +
                 std::to_string(count) + (count == 1 ? " room (0)" : " rooms (0 to ") +
                 (count == 1 ? "" : std::to_string(count - 1) + ")");
        return false;
    }
    if (cellGiven && !onGrid(x, y)) {
        reason = "there is no cell " + cellName(x, y) + ": a room's cells are 0 to " +
                 std::to_string(roomSize - 1) + " each way";
        return false;
    }
    arrival.room = room;
    // Looked up even when the cell is given, because the link also decides the facing.
    const RoomLink* link = firstLinkInto(rooms, room, cellGiven, x, y);
    if (link) {
        arrival.x = link->targetX;
        arrival.y = link->targetY;
        arrival.facing = arrivalFacing(*link, link->type != WalkOn);
    } else if (cellGiven || room == startRoom) {
        arrival.x = cellGiven ? x : startX;
        arrival.y = cellGiven ? y : startY;
        arrival.facing = startFacing;
    } else {
        reason = "no passage leads into room " + std::to_string(room) +
                 ": name the cell to arrive on with --at X,Y";
        return false;
    }
    // The arrival is already filled in when this check fails, so it counts only when the result is
    // true.
    return checkCell(rooms[static_cast<std::size_t>(room)], arrival, reason);
}

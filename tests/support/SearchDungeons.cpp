/*
 * Builds the dungeon text for a hub whose locked doors each lead to a small room and back.
 */
#include "support/SearchDungeons.h"

#include "dungeon/GridRules.h"
#include "dungeon/Room.h"
#include "support/DungeonJson.h"

#include <vector>

namespace support {

std::string hubWithDoors(int keys, int doors) {
    std::vector<JsonObject> objects = {object(3, 3, ObjectType::Goal)};
    for (int i = 0; i < keys; ++i)
        objects.push_back(object(i % 7, i / 7, ObjectType::Key));
    std::vector<JsonObject> links;
    std::vector<JsonObject> rooms = {room(7, 7)};
    for (int i = 0; i < doors; ++i) {
        // Doors fill the sides seven at a time: door 9 has side 1 and along 2, so it stands on (2,
        // 6) toward y + 1. Up to 28 doors get a place of their own.
        const int side = i / 7;
        const int along = i % 7;
        const int x = side == 0 ? 6 : side == 1 ? along : side == 2 ? 0 : along;
        const int y = side == 0 ? along : side == 1 ? 6 : side == 2 ? along : 0;
        const Direction dir = side == 0   ? TowardXPlus
                              : side == 1 ? TowardYPlus
                              : side == 2 ? TowardXMinus
                                          : TowardYMinus;
        // The hub is room 0, so door i leads to room i + 1, the one pushed next; the two lines
        // must stay in step.
        links.push_back(link(x, y, dir, LockedDoor, i + 1, 0, 0));
        rooms.push_back(room(1, 1).with("links", {link(0, 0, TowardXMinus, Door, 0, 3, 3)}));
    }
    rooms[0].with("objects", objects).with("links", links);
    return dungeon(rooms);
}

} // namespace support

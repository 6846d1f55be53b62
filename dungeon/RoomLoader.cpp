#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/Room.h"

#include <string>

bool loadRooms(DStream& stream, std::vector<Room>& rooms) {
    if (!stream.open("dungeon.json"))
        return false;
    const sf::Int64 size = stream.getSize();
    if (size <= 0)
        return false;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (stream.read(&text[0], size) != size)
        return false;
    return parseDungeon(text, rooms);
}

#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/DungeonLimits.h"
#include "dungeon/Room.h"

#include <string>

bool loadRooms(DStream& stream, std::vector<Room>& rooms) {
    if (!stream.open("dungeon.json"))
        return false;
    // The size comes from the pack's header or the file's length: refuse before allocating.
    const sf::Int64 size = stream.getSize();
    if (size <= 0 || static_cast<unsigned long long>(size) > dungeonSizeLimit)
        return false;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (stream.read(&text[0], size) != size)
        return false;
    return parseDungeon(text, rooms);
}

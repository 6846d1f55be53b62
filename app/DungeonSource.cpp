#include "app/DungeonSource.h"

#include "data/AssetNames.h"
#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/DungeonLimits.h"

#include <fstream>

namespace {

bool fromFile = false;
std::string fileText;

// Refused before it is read: the loader would refuse it anyway, after holding it all.
constexpr std::streamoff maxFileSize = std::streamoff(dungeonSizeLimit);

} // namespace

namespace DungeonSource {

bool useFile(const std::string& path, std::string& reason) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        reason = path + ": cannot be read";
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > maxFileSize) {
        reason = path + ": larger than " + std::to_string(maxFileSize) + " bytes";
        return false;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    file.seekg(0);
    if (size > 0 && !file.read(&text[0], size)) {
        reason = path + ": cannot be read";
        return false;
    }
    std::vector<Room> rooms;
    std::vector<std::string> errors;
    if (!parseDungeon(text, rooms, &errors) || rooms.empty()) {
        // The loader names the line and column first, so this reads FILE:LINE:COLUMN: as compilers
        // write.
        reason = errors.empty() ? path + ": refused" : path + ":" + errors.front();
        return false;
    }
    fileText = std::move(text);
    fromFile = true;
    return true;
}

void usePack() {
    fromFile = false;
    fileText.clear();
}

bool bytes(DStream& stream, std::string& text) {
    if (fromFile) {
        text = fileText;
        return true;
    }
    if (!stream.open(asset::dungeon))
        return false;
    const sf::Int64 size = stream.getSize();
    if (size <= 0)
        return false;
    text.assign(static_cast<std::size_t>(size), '\0');
    return stream.read(&text[0], size) == size;
}

bool loadRooms(DStream& stream, std::vector<Room>& rooms) {
    if (!fromFile)
        return ::loadRooms(stream, rooms);
    return parseDungeon(fileText, rooms);
}

} // namespace DungeonSource

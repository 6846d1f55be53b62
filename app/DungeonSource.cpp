#include "app/DungeonSource.h"

#include "data/AssetNames.h"
#include "data/DStream.h"
#include "data/InputFile.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/DungeonLimits.h"

namespace {

bool fromFile = false;
std::string fileText;

} // namespace

namespace DungeonSource {

bool readFile(const std::string& path, std::string& text, std::vector<Room>& rooms,
              std::string& reason) {
    reason.clear();
    // Opened once and checked on what was opened: a file swapped for a FIFO between a check and
    // an open by name would block the game for good.
    if (!readInputFile(path, dungeonSizeLimit, text, reason, "dungeon file"))
        return false;
    std::vector<std::string> errors;
    if (!parseDungeon(text, rooms, &errors) || rooms.empty()) {
        // The loader names the line and column first, so this reads FILE:LINE:COLUMN: as compilers
        // write.
        reason = errors.empty() ? path + ": refused" : path + ":" + errors.front();
        return false;
    }
    return true;
}

void useText(std::string text) {
    fileText = std::move(text);
    fromFile = true;
}

bool useFile(const std::string& path, std::string& reason) {
    std::string text;
    std::vector<Room> rooms;
    if (!readFile(path, text, rooms, reason))
        return false;
    useText(std::move(text));
    return true;
}

const std::string& text() {
    return fileText;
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
    // An empty entry counts as unreadable, which also keeps &text[0] on real characters.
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

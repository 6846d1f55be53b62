#include "app/DungeonSource.h"

#include "data/AssetNames.h"
#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/DungeonLimits.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

bool fromFile = false;
std::string fileText;

// Refused before it is read: the loader would refuse it anyway, after holding it all.
constexpr std::streamoff maxFileSize = std::streamoff(dungeonSizeLimit);

// Only a regular file is opened: a FIFO or a device would block the start or never end.
bool checkKind(const std::string& path, std::string& reason) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        reason = path + ": cannot be read (" + std::strerror(errno) + ")";
    else if (S_ISDIR(status.st_mode))
        reason = path + ": is a folder, not a dungeon file";
    else if (!S_ISREG(status.st_mode))
        reason = path + ": is not a regular file";
    else if (status.st_size > maxFileSize)
        reason = path + ": larger than " + std::to_string(maxFileSize) + " bytes";
    return reason.empty();
}

bool readBytes(const std::string& path, std::string& text, std::string& reason) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    // One byte more than the limit tells a file that grew since it was looked at.
    text.assign(static_cast<std::size_t>(maxFileSize) + 1, '\0');
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        reason = path + ": cannot be read";
        return false;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > static_cast<std::size_t>(maxFileSize)) {
        reason = path + ": larger than " + std::to_string(maxFileSize) + " bytes";
        return false;
    }
    return true;
}

} // namespace

namespace DungeonSource {

bool readFile(const std::string& path, std::string& text, std::vector<Room>& rooms,
              std::string& reason) {
    reason.clear();
    if (!checkKind(path, reason) || !readBytes(path, text, reason))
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

/*
 * Finds out why the game's data cannot be used and says so in one line. missingDataPlace asks only
 * the file system, for the pack first and then for the folder of the same base name.
 * dataFaultReason starts from its answer and goes on to finer faults: a pack that is no regular
 * file or cannot be listed, then entries that do not open. The first kind of fault found is
 * reported, and an empty string means that none was.
 */
#include "app/DataPlace.h"

#include "data/AssetNames.h"
#include "data/DStream.h"
#include "data/PackWriter.h"
#include "data/ShownText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// The folder a relative name is found from, for the message: a start from the wrong folder is
// the usual mistake.
std::string whereLooked(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    char folder[PATH_MAX];
    // If the current folder cannot be told, the name is shown as it was given.
    if (getcwd(folder, sizeof folder) == nullptr)
        return path;
    return std::string(folder) + "/" + path;
}

} // namespace

std::string missingDataPlace(const std::string& baseName) {
    const std::string pack = baseName + ".pak";
    struct stat status {};
    if (stat(pack.c_str(), &status) == 0) {
        // Every other fault of a pack that is there is its content's, which the loaders judge.
        if (S_ISREG(status.st_mode) && access(pack.c_str(), R_OK) != 0)
            return shownText(whereLooked(pack)) + " cannot be read (" + std::strerror(errno) + ")";
        return "";
    }
    // Only ENOENT leads on to the folder. Another error, such as a folder on the way that may not
    // be searched, is reported at once.
    if (errno != ENOENT)
        return shownText(whereLooked(pack)) + " cannot be read (" + std::strerror(errno) + ")";
    if (stat(baseName.c_str(), &status) == 0)
        return "";
    return "neither " + shownText(whereLooked(pack)) + " nor the folder " +
           shownText(whereLooked(baseName)) + "/ is there";
}

std::string dataFaultReason(const std::string& baseName) {
    const std::string place = missingDataPlace(baseName);
    if (!place.empty())
        return "valdrune: no data: " + place +
               "; start the game from the folder that holds data.pak (cd build && ./valdrune), or "
               "start the installed game with its launcher, valdrune";
    const std::string pack = baseName + ".pak";
    struct stat status {};
    // Without a pack these checks are skipped, since the folder may hold the data.
    if (stat(pack.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return "valdrune: " + shownText(whereLooked(pack)) + " is not a regular file";
        // The listing is run for its verdict and fault text alone, so the callback ignores the
        // entries.
        std::string fault;
        if (!listPack(
                pack, [](const PackListEntry&) {}, fault))
            return "valdrune: " + shownText(whereLooked(pack)) + " is damaged: " + shownText(fault);
    }
    std::string lacking;
    DStream stream(baseName);
    std::vector<std::string> names{asset::icon,  asset::font,    asset::animFont,
                                   asset::title, asset::band,    asset::intro,
                                   asset::win,   asset::sprites, asset::dungeon};
    for (std::size_t i = 0; i < asset::soundStems.size(); ++i)
        names.push_back(asset::soundFile(i));
    // The loop goes on after a failure, so one message names all the lacking entries.
    for (const std::string& name : names)
        if (!stream.open(name))
            lacking += (lacking.empty() ? "" : ", ") + name;
    if (lacking.empty())
        return "";
    return "valdrune: " + lacking + ": in neither " + shownText(whereLooked(pack)) +
           " nor the folder " + shownText(whereLooked(baseName)) +
           "/, or larger than the game reads; rebuild the data (cmake --build build)";
}

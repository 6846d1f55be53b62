// valdrune-check: tells a level designer what is wrong with a dungeon file, and can draw its rooms.
#include "checks/CheckReportText.h"
#include "checks/DungeonCheck.h"
#include "checks/DungeonSchema.h"
#include "data/AssetNames.h"
#include "data/OutputFile.h"
#include "data/ShownText.h"
#include "data/StandardStreams.h"
#include "data/WholeNumber.h"
#include "dungeon/DungeonLimits.h"
#include "tools/check/RoomPictures.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// More rooms than this are drawn only when asked: each takes a third of a second or more.
constexpr int renderedRoomsByDefault = 100;

const char* const usage =
    "usage: valdrune-check [--render DIR [--rooms N|all]] [--data BASE] FILE\n"
    "       valdrune-check --schema\n"
    "  FILE          the dungeon to check (JSON with comments)\n"
    "  --render DIR  write one picture per room, overview.png, map.dot and map.png into DIR\n"
    "  --rooms N|all draw the first N rooms, or all of them (default: the first 100)\n"
    "  --data BASE   the built data to draw with: BASE.pak or the folder BASE\n"
    "                (default: data beside this program, or the installed game's data)\n"
    "  --schema      print a JSON Schema of the format, for an editor, and exit\n"
    "  --help        show this and exit\n";

struct Options {
    std::string renderFolder;
    std::string dataBase;
    std::string path;
    int renderedRooms = renderedRoomsByDefault;
    bool help = false;
    bool schema = false;
};

// Why a file cannot be read, as a person says it.
std::string readFault(int error) {
    switch (error) {
    case ENOENT:
        return "no such file";
    case EACCES:
        return "no permission to read it";
    case EISDIR:
        return "it is a folder, not a file";
    default:
        return std::strerror(error);
    }
}

// Reads at most one byte more than a dungeon may hold, so a huge file is refused by the loader's
// size rule instead of filling memory. Only a regular file is read: a FIFO or a device could
// block for ever or never end.
bool readFile(const std::string& path, std::string& text, std::string& fault) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        fault = readFault(errno);
        return false;
    }
    struct stat status {};
    bool read = false;
    if (::fstat(descriptor, &status) != 0) {
        fault = readFault(errno);
    } else if (S_ISDIR(status.st_mode)) {
        fault = readFault(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        fault = "it is not a regular file (a FIFO, a device or a socket)";
    } else {
        text.assign(dungeonSizeLimit + 1, '\0');
        std::size_t length = 0;
        read = true;
        while (length < text.size()) {
            const ssize_t got = ::read(descriptor, &text[length], text.size() - length);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                fault = readFault(errno);
                read = false;
                break;
            }
            if (got == 0)
                break;
            length += static_cast<std::size_t>(got);
        }
        text.resize(length);
    }
    ::close(descriptor);
    return read;
}

// The built data beside the program, or, for an installed checker, the game's installed data.
std::string defaultDataBase() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "data";
    const std::filesystem::path folder = program.parent_path();
    const std::filesystem::path beside = folder / "data";
    const std::filesystem::path installed = folder / ".." / "share" / "valdrune" / "data";
    for (const std::filesystem::path& base : {beside, installed}) {
        std::filesystem::path pack = base;
        pack += ".pak";
        if (std::filesystem::is_regular_file(pack, error) ||
            std::filesystem::is_directory(base, error))
            return base.lexically_normal().string();
    }
    return beside.string();
}

// False on an unknown option, a missing or wrong value or a second file, with the reason.
bool readOptions(int argc, char** argv, Options& options, std::string& reason) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--schema") {
            options.schema = true;
        } else if (argument == "--render" || argument == "--data" || argument == "--rooms") {
            if (!hasValue) {
                reason = argument + " takes a value";
                return false;
            }
            const std::string value = argv[++i];
            if (argument == "--render") {
                options.renderFolder = value;
            } else if (argument == "--data") {
                options.dataBase = value;
            } else if (value == "all") {
                options.renderedRooms = int(dungeonRoomLimit);
            } else if (!readWholeNumber(value, 1, int(dungeonRoomLimit), options.renderedRooms)) {
                reason = "--rooms takes all or a whole number from 1 to " +
                         std::to_string(dungeonRoomLimit) + ", not \"" + shownText(value) + "\"";
                return false;
            }
        } else if (!argument.empty() && argument[0] == '-') {
            reason = "unknown option " + shownText(argument);
            return false;
        } else if (options.path.empty() && !argument.empty()) {
            options.path = argument;
        } else if (argument.empty()) {
            reason = "an empty argument is no FILE";
            return false;
        } else {
            reason = "one FILE at a time, not also " + shownText(argument);
            return false;
        }
    }
    if (options.schema && !options.path.empty()) {
        reason = "--schema takes no FILE";
        return false;
    }
    if (!options.help && !options.schema && options.path.empty()) {
        reason = "no FILE given";
        return false;
    }
    return true;
}

// The files the render reads: the dungeon and the data it draws with.
std::vector<std::string> renderInputs(const Options& options) {
    std::vector<std::string> inputs{options.path, options.dataBase + ".pak"};
    for (const char* name : {asset::sprites, asset::font})
        inputs.push_back(options.dataBase + "/" + name);
    return inputs;
}

int render(const Options& options, const DungeonReport& report) {
    const std::size_t count =
        std::min<std::size_t>(report.rooms.size(), std::size_t(options.renderedRooms));
    // Refused before anything is drawn: a picture must never take the place of what it is drawn
    // from (a dungeon called map.dot in the folder, or a link to the pack).
    for (const std::string& name : RoomPictures::outputNames(count)) {
        const std::string output = (std::filesystem::path(options.renderFolder) / name).string();
        for (const std::string& input : renderInputs(options))
            if (isSameFile(output, input)) {
                std::cerr << "valdrune-check: " << shownText(output) << " is one of the inputs ("
                          << shownText(input) << "): render into another folder\n";
                return 1;
            }
    }
    RoomPictures pictures;
    std::string fault;
    if (!pictures.load(options.dataBase, fault)) {
        std::cerr << "valdrune-check: cannot draw with " << shownText(options.dataBase) << ": "
                  << shownText(fault) << "\n";
        return 1;
    }
    const std::size_t drawn = count;
    if (!pictures.write(report, drawn, options.renderFolder))
        return 1;
    const std::size_t stale =
        RoomPictures::removeStale(options.renderFolder, drawn, renderInputs(options));
    const std::size_t sheets = RoomPictures::overviewSheets(drawn);
    std::cout << shownText(options.path) << ": pictures written to "
              << shownText(options.renderFolder);
    if (sheets > 1)
        std::cout << " (the overview on " << sheets << " sheets)";
    if (drawn < report.rooms.size())
        std::cout << " for the first " << drawn << " of " << report.rooms.size()
                  << " rooms (--rooms all draws every one)";
    if (stale > 0)
        std::cout << "; removed " << stale << " picture" << (stale == 1 ? "" : "s")
                  << " an earlier render of more rooms left";
    std::cout << "\n";
    return 0;
}

int check(int argc, char** argv) {
    Options options;
    std::string reason;
    if (!readOptions(argc, argv, options, reason)) {
        std::cerr << usage << "valdrune-check: " << reason << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << usage;
        return 0;
    }
    if (options.schema) {
        std::cout << dungeonSchema();
        return 0;
    }
    if (options.dataBase.empty())
        options.dataBase = defaultDataBase();

    std::string text;
    std::string fault;
    if (!readFile(options.path, text, fault)) {
        std::cout << shownText(options.path) << ": error: cannot be read: " << fault << "\n";
        return 1;
    }
    const DungeonReport report = checkDungeon(text);
    for (const std::string& line : checkReportText(options.path, text, report))
        std::cout << line << "\n";

    if (!options.renderFolder.empty() && !report.rooms.empty()) {
        // Drawing may end the process in the window system's libraries; the report is out first.
        std::cout.flush();
        if (render(options, report) != 0)
            return 1;
    }
    return report.errors.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    openMissingStandardStreams();
    reportFileSizeLimitAsError();
    return finishStandardOutput("valdrune-check", check(argc, argv));
}

// valdrune-check: tells a level designer what is wrong with a dungeon file, and can draw its rooms.
#include "dungeon/DungeonCheck.h"
#include "dungeon/DungeonLimits.h"
#include "tools/check/RoomPictures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

const char* const usage = "usage: valdrune-check [--render DIR] [--data BASE] FILE\n"
                          "  FILE         the dungeon to check (JSON with comments)\n"
                          "  --render DIR write one picture per room and overview.png into DIR\n"
                          "  --data BASE  the built data to draw with: BASE.pak or the folder "
                          "BASE\n"
                          "               (default: data beside this program, or the "
                          "installed game's data)\n";

// Reads at most one byte more than a dungeon may hold, so a huge file or an endless device is
// refused by the loader's size rule instead of filling memory.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(dungeonSizeLimit + 1, '\0');
    file.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return !file.bad();
}

// A line as a terminal can show it: control bytes from the file are written as \xNN.
std::string shown(const std::string& line) {
    std::string text;
    for (const char c : line) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            text += c;
            continue;
        }
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        text += escaped;
    }
    return text;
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

} // namespace

int main(int argc, char** argv) {
    std::string renderFolder;
    std::string dataBase = defaultDataBase();
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--render" || argument == "--data") && i + 1 < argc)
            (argument == "--render" ? renderFolder : dataBase) = argv[++i];
        else if (path.empty() && !argument.empty() && argument[0] != '-')
            path = argument;
        else {
            std::cerr << usage;
            return 2;
        }
    }
    if (path.empty()) {
        std::cerr << usage;
        return 2;
    }

    std::string text;
    if (!readFile(path, text)) {
        std::cout << path << ": error: cannot read the file\n";
        return 1;
    }
    const DungeonReport report = checkDungeon(text);
    for (const std::string& error : report.errors)
        std::cout << path << ": error: " << shown(error) << "\n";
    for (const std::string& warning : report.warnings)
        std::cout << path << ": warning: " << shown(warning) << "\n";
    std::cout << path << ": " << summaryLine(report) << "\n";

    if (!renderFolder.empty() && !report.rooms.empty()) {
        RoomPictures pictures;
        if (!pictures.load(dataBase)) {
            std::cerr << "cannot load sprites.png from " << dataBase << "\n";
            return 1;
        }
        if (!pictures.write(report.rooms, renderFolder))
            return 1;
        const std::size_t sheets = RoomPictures::overviewSheets(report.rooms.size());
        std::cout << path << ": pictures written to " << renderFolder;
        if (sheets > 1)
            std::cout << " (the overview on " << sheets << " sheets)";
        std::cout << "\n";
    }
    return report.errors.empty() ? 0 : 1;
}

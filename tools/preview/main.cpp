// valdrune-preview: draws the game's screens on the generated assets, for review beside the
// contact sheets of valdrune-art; with --rooms, rooms of the shipped dungeon instead. Needs a
// display (Xvfb will do).
#include "tools/preview/ScreenPreview.h"

#include "data/WholeNumber.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const usage =
    "usage: valdrune-preview <generated assets folder> <preview folder> [--rooms N,N,...]\n"
    "       valdrune-preview --help\n";

// Prints the usage and why the command line is refused.
int refuse(const std::string& reason) {
    std::fprintf(stderr, "%svaldrune-preview: %s\n", usage, reason.c_str());
    return 2;
}

// "1,2,4" as 1, 2, 4; false for anything else.
bool readRoomList(const std::string& text, std::vector<int>& rooms) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        int room = 0;
        if (!readWholeNumber(text.substr(start, end - start), 0, 999, room))
            return false;
        rooms.push_back(room);
        start = end + 1;
    }
    return true;
}

// Why the arguments are no command; empty when they are --help or a whole command.
std::string refusalOf(const std::vector<std::string>& args, std::vector<int>& rooms) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--rooms") {
            if (i != 2 || args.size() != 4)
                return "--rooms comes after the two folders, with its list";
            if (!readRoomList(args[3], rooms))
                return "--rooms takes room numbers separated by commas: " + args[3];
            return "";
        }
        if (arg.size() > 1 && arg[0] == '-' && arg != "--help")
            return "unknown option " + arg;
    }
    if (!args.empty() && args[0] == "--help")
        return args.size() == 1 ? "" : "--help takes nothing after it";
    return args.size() == 2 ? "" : "takes the generated assets folder and the preview folder";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<int> rooms;
    const std::string refusal = refusalOf(args, rooms);
    if (!refusal.empty())
        return refuse(refusal);
    if (args[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    std::vector<std::string> written;
    std::string error;
    const bool done = rooms.empty() ? writeScreenPreviews(args[0], args[1], written, error)
                                    : writeRoomPreviews(args[0], args[1], rooms, written, error);
    if (!done) {
        std::fprintf(stderr, "valdrune-preview: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& path : written)
        std::printf("%s\n", path.c_str());
    return 0;
}

// valdrune-preview: draws the game's screens on the generated assets, for review beside the
// contact sheets of valdrune-art; with --rooms, rooms of the shipped dungeon instead. Needs a
// display (Xvfb will do).
#include "tools/preview/ScreenPreview.h"

#include "app/DisplayCheck.h"
#include "data/ShownText.h"
#include "data/StandardStreams.h"
#include "data/ToolCommandLine.h"
#include "data/WholeNumber.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const usage =
    "usage: valdrune-preview <generated assets folder> <preview folder> [--rooms N,N,...]\n"
    "       valdrune-preview --help\n";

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
    const bool roomsAsked = args.size() == 4 && args[2] == "--rooms";
    const std::vector<std::string> folders(args.begin(),
                                           roomsAsked ? args.begin() + 2 : args.end());
    const std::string fault = optionFault(folders);
    if (!fault.empty())
        return fault == "unknown option --rooms"
                   ? "--rooms comes after the two folders, with its list"
                   : fault;
    if (!folders.empty() && folders[0] == "--help")
        return "";
    if (folders.size() != 2)
        return "takes the generated assets folder and the preview folder";
    if (roomsAsked && !readRoomList(args[3], rooms))
        return "--rooms takes room numbers separated by commas: " + args[3];
    return "";
}

int run(const std::vector<std::string>& args) {
    std::vector<int> rooms;
    const std::string refusal = refusalOf(args, rooms);
    if (!refusal.empty())
        return refuseCommandLine(usage, "valdrune-preview", refusal);
    if (args[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    // The window system aborts the process on a display it cannot open: asked first, as the game
    // asks.
    if (!xDisplayAvailable()) {
        std::fprintf(stderr, "valdrune-preview: %s\n", noDisplayReason);
        return 1;
    }
    std::vector<std::string> written;
    std::string error;
    const bool done = rooms.empty() ? writeScreenPreviews(args[0], args[1], written, error)
                                    : writeRoomPreviews(args[0], args[1], rooms, written, error);
    if (!done) {
        std::fprintf(stderr, "valdrune-preview: %s\n", shownText(error).c_str());
        return 1;
    }
    for (const std::string& path : written)
        std::printf("%s\n", shownText(path).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    openMissingStandardStreams();
    return finishStandardOutput("valdrune-preview", run({argv + 1, argv + argc}));
}

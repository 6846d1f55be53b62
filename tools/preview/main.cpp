// valdrune-preview: draws the game's screens on the generated assets, for review beside the
// contact sheets of valdrune-art. Needs a display (Xvfb will do).
#include "tools/preview/ScreenPreview.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const usage = "usage: valdrune-preview <generated assets folder> <preview folder>\n"
                          "       valdrune-preview --help\n";

// Prints the usage and why the command line is refused.
int refuse(const std::string& reason) {
    std::fprintf(stderr, "%svaldrune-preview: %s\n", usage, reason.c_str());
    return 2;
}

// Why the arguments are no command; empty when they are --help or a whole command.
std::string refusalOf(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg.size() > 1 && arg[0] == '-' && arg != "--help")
            return "unknown option " + arg;
    if (!args.empty() && args[0] == "--help")
        return args.size() == 1 ? "" : "--help takes nothing after it";
    return args.size() == 2 ? "" : "takes the generated assets folder and the preview folder";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string refusal = refusalOf(args);
    if (!refusal.empty())
        return refuse(refusal);
    if (args[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    std::vector<std::string> written;
    std::string error;
    if (!writeScreenPreviews(args[0], args[1], written, error)) {
        std::fprintf(stderr, "valdrune-preview: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& path : written)
        std::printf("%s\n", path.c_str());
    return 0;
}

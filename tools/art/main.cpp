// valdrune-art: turns the text sources in assets/ into the game's pictures and sounds, and draws
// contact sheets of the result for review.
#include "tools/art/Generator.h"
#include "tools/art/Preview.h"

#include <cstdio>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: valdrune-art <assets folder> <output folder>\n"
                         "       valdrune-art preview <output folder> <preview folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    if (argc == 4 && std::string(argv[1]) == "preview") {
        if (!writePreview(argv[2], argv[3], error)) {
            std::fprintf(stderr, "valdrune-art: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc != 3)
        return usage();
    if (!generateAssets(argv[1], argv[2], error)) {
        std::fprintf(stderr, "valdrune-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

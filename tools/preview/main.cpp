// valdrune-preview: draws the game's screens on the generated assets, for review beside the
// contact sheets of valdrune-art. Needs a display (Xvfb will do).
#include "tools/preview/ScreenPreview.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: valdrune-preview <generated assets folder> <preview folder>\n");
        return 2;
    }
    std::vector<std::string> written;
    std::string error;
    if (!writeScreenPreviews(argv[1], argv[2], written, error)) {
        std::fprintf(stderr, "valdrune-preview: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& path : written)
        std::printf("%s\n", path.c_str());
    return 0;
}

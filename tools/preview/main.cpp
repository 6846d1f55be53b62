// valdrune-preview: draws the game's screens on the generated assets, for review beside the
// contact sheets of valdrune-art. Needs a display (Xvfb will do).
#include "tools/preview/ScreenPreview.h"

#include <cstdio>
#include <string>
#include <vector>

// "1,2,4" as 1, 2, 4; anything that is not a number counts as room -1, which is refused.
std::vector<int> roomList(const std::string& text) {
    std::vector<int> rooms;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        const bool number = !item.empty() && item.size() < 4 &&
                            item.find_first_not_of("0123456789") == std::string::npos;
        rooms.push_back(number ? std::stoi(item) : -1);
        start = end + 1;
    }
    return rooms;
}

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--rooms")) {
        std::fprintf(stderr, "usage: valdrune-preview <generated assets folder> <preview folder>"
                             " [--rooms N,N,...]\n");
        return 2;
    }
    std::vector<std::string> written;
    std::string error;
    const bool done = argc == 5
                          ? writeRoomPreviews(argv[1], argv[2], roomList(argv[4]), written, error)
                          : writeScreenPreviews(argv[1], argv[2], written, error);
    if (!done) {
        std::fprintf(stderr, "valdrune-preview: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& path : written)
        std::printf("%s\n", path.c_str());
    return 0;
}

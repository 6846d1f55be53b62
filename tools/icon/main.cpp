// valdrune-icon: writes the game icon at a larger size for the desktop icon theme.
//
//     valdrune-icon IN SIZE OUT
//
// SIZE must be a whole multiple of the icon's width and height: every pixel becomes a SIZE/width
// square of the same colour, so the pixel art stays sharp at every size instead of blurring.
#include <SFML/Graphics/Image.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool parseSize(const char* text, unsigned& size) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > 4096)
        return false;
    size = static_cast<unsigned>(value);
    return true;
}

sf::Image enlarge(const sf::Image& source, unsigned factor) {
    const sf::Vector2u from = source.getSize();
    sf::Image result;
    result.create(from.x * factor, from.y * factor);
    for (unsigned y = 0; y < from.y * factor; ++y)
        for (unsigned x = 0; x < from.x * factor; ++x)
            result.setPixel(x, y, source.getPixel(x / factor, y / factor));
    return result;
}

} // namespace

int main(int argc, char** argv) {
    unsigned size = 0;
    if (argc != 4 || !parseSize(argv[2], size)) {
        std::fprintf(stderr, "usage: valdrune-icon IN SIZE OUT\n");
        return 2;
    }
    sf::Image source;
    if (!source.loadFromFile(argv[1])) {
        std::fprintf(stderr, "valdrune-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const sf::Vector2u from = source.getSize();
    if (from.x == 0 || from.x != from.y || size % from.x != 0) {
        std::fprintf(stderr, "valdrune-icon: %s is %ux%u; %u is not a whole multiple of it\n",
                     argv[1], from.x, from.y, size);
        return 1;
    }
    if (!enlarge(source, size / from.x).saveToFile(argv[3])) {
        std::fprintf(stderr, "valdrune-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

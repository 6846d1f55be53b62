// valdrune-icon: writes the game icon at a larger size for the desktop icon theme.
//
//     valdrune-icon IN SIZE OUT
//
// SIZE must be a whole multiple of the icon's width and height: every pixel becomes a SIZE/width
// square of the same colour, so the pixel art stays sharp at every size instead of blurring.
#include "data/AssetLimits.h"
#include "data/InputFile.h"
#include "data/OutputFile.h"
#include "data/PictureDecoder.h"
#include "data/PictureEncoder.h"
#include "data/ToolCommandLine.h"
#include "data/WholeNumber.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const usage = "usage: valdrune-icon IN SIZE OUT\n"
                          "       valdrune-icon --help\n";
constexpr unsigned largestSize = 4096;

// Why the arguments are no command (size set when they are one); empty when they are --help or a
// whole command.
std::string refusalOf(const std::vector<std::string>& args, unsigned& size) {
    const std::string fault = optionFault(args);
    if (!fault.empty() || (!args.empty() && args[0] == "--help"))
        return fault;
    if (args.size() != 3)
        return "takes IN, SIZE and OUT";
    if (!readWholeNumber(args[1], 1u, largestSize, size))
        return "SIZE takes a whole number from 1 to " + std::to_string(largestSize) + ", not \"" +
               args[1] + "\"";
    return "";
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
    const std::vector<std::string> args(argv + 1, argv + argc);
    unsigned size = 0;
    const std::string refusal = refusalOf(args, size);
    if (!refusal.empty())
        return refuseCommandLine(usage, "valdrune-icon", refusal);
    if (args[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    // Read and decoded as the game decodes its pictures, within the same caps.
    std::string bytes, reason;
    DecodedPicture decoded;
    sf::MemoryInputStream stream;
    if (readInputFile(argv[1], std::size_t(pictureEntryLimit), bytes, reason)) {
        stream.open(bytes.data(), bytes.size());
        decodePicture(stream, decoded, reason);
    }
    if (decoded.pixels.empty()) {
        std::fprintf(stderr, "valdrune-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    sf::Image source;
    source.create(decoded.width, decoded.height, decoded.pixels.data());
    const sf::Vector2u from = source.getSize();
    if (from.x == 0 || from.x != from.y || size % from.x != 0) {
        std::fprintf(stderr, "valdrune-icon: %s is %ux%u; %u is not a whole multiple of it\n",
                     argv[1], from.x, from.y, size);
        return 1;
    }
    const sf::Image icon = enlarge(source, size / from.x);
    std::string png;
    if (!encodePicture(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr(),
                       PngPacking::Smallest, png) ||
        !writeWholeFile(argv[3], png, reason)) {
        std::fprintf(stderr, "valdrune-icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

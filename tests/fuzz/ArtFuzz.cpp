// The input is an art source for one of the art tool's parsers, chosen by its first byte: the
// palette, a pixel grid, a picture description, a sound description or the font. Whatever the
// text, each parser ends with the thing it describes or with "file:line: ..." naming a line of
// the file, within the time and memory the fuzzer allows.

#include "FuzzSupport.h"

#include "tools/art/FontArt.h"
#include "tools/art/Palette.h"
#include "tools/art/Picture.h"
#include "tools/art/PixelGrid.h"
#include "tools/art/Source.h"
#include "tools/art/Synth.h"
#include "ui/BMPFont.h"

#include <map>
#include <string>

namespace {

const std::string sourceName = "fuzz.txt";

// The game's colours, for the parsers that draw with them.
const Palette& shippedPalette() {
    static const Palette palette = [] {
        Palette parsed;
        std::string error;
        FUZZ_CHECK(parsed.load(VALDRUNE_SOURCE_DIR "/assets/palette.txt", error));
        return parsed;
    }();
    return palette;
}

// A refusal says why, naming the file.
void checkRefusal(const std::string& error) {
    FUZZ_CHECK(error.rfind(sourceName + ":", 0) == 0);
}

// The shipped font, which the picture's text command writes with.
struct ShippedFont {
    FontCells cells;
    Image image;
};

const ShippedFont& shippedFont() {
    static const ShippedFont font = [] {
        ShippedFont loaded;
        SourceFile source;
        std::string error;
        FUZZ_CHECK(source.load(VALDRUNE_SOURCE_DIR "/assets/fonts/font.txt", error));
        FUZZ_CHECK(parseFont(source, fontCharset, loaded.cells, error));
        loaded.image = plainFontImage(loaded.cells);
        return loaded;
    }();
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    SourceFile source;
    source.setText(sourceName, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    std::string error;
    bool parsed = false;
    switch (data[0] % 5) {
    case 0: {
        Palette palette;
        parsed = palette.parse(source, error);
        break;
    }
    case 1: {
        PixelPiece piece;
        piece.name = "fuzz";
        parsed = parsePixelPiece(source, shippedPalette(), piece, error);
        break;
    }
    case 2: {
        static const std::map<std::string, PixelPiece> pieces;
        PictureContext context{&shippedPalette(), &shippedFont().cells, &shippedFont().image,
                               &pieces};
        Image picture;
        parsed = drawPicture(source, context, picture, error);
        if (parsed)
            FUZZ_CHECK(picture.width > 0 && picture.height > 0 &&
                       picture.pixels.size() == std::size_t(picture.width) * picture.height);
        break;
    }
    case 3: {
        SoundDescription sound;
        parsed = parseSound(source, sound, error);
        if (parsed)
            FUZZ_CHECK(sound.length > 0 && sound.peak > 0 && sound.peak < 1);
        break;
    }
    default: {
        FontCells font;
        parsed = parseFont(source, fontCharset, font, error);
        break;
    }
    }
    if (!parsed)
        checkRefusal(error);
    return 0;
}

// The input is a whole data.pak. Every name the game opens is looked up in it and, when found,
// read whole (as the dungeon loader does) and in pieces with seeks (as the picture and sound
// loaders do), checking what the stream promises its callers; pictures are also decoded as the
// game decodes them.

#include "FuzzSupport.h"

#include "data/DStream.h"
#include "data/PackFormat.h"
#include "data/PictureDecoder.h"

#include <algorithm>
#include <vector>

namespace {

// A whole read into a buffer of getSize() bytes, the one way a compressed entry can be read.
void readWhole(DStream& stream) {
    const sf::Int64 size = stream.getSize();
    FUZZ_CHECK(stream.seek(0) == 0);
    std::vector<char> buffer(static_cast<std::size_t>(size));
    const sf::Int64 got = stream.read(buffer.data(), size);
    FUZZ_CHECK(got == -1 || got == size);
    if (stream.unpackedSize == 0)
        FUZZ_CHECK(got == size); // a stored entry that opened lies inside the file
}

// Reads from the start in pieces of the given length until the end or a refusal.
void readInPieces(DStream& stream, sf::Int64 piece) {
    if (stream.seek(0) != 0)
        return;
    const sf::Int64 size = stream.getSize();
    std::vector<char> buffer(static_cast<std::size_t>(piece));
    sf::Int64 total = 0;
    for (;;) {
        const sf::Int64 got = stream.read(buffer.data(), piece);
        FUZZ_CHECK(got >= -1 && got <= piece);
        if (got <= 0)
            break;
        total += got;
        FUZZ_CHECK(total <= size);
        if (stream.unpackedSize == 0)
            FUZZ_CHECK(stream.tell() == total);
    }
    if (stream.unpackedSize == 0)
        FUZZ_CHECK(total == size);
}

// Seeks as an image decoder does: into the middle, to the end, and past it.
void seekAround(DStream& stream) {
    const sf::Int64 stored = stream.storedSize;
    if (stream.unpackedSize != 0) {
        FUZZ_CHECK(stored < 1 || stream.seek(1) == -1);
        return;
    }
    FUZZ_CHECK(stream.seek(stored / 2) == stored / 2);
    char byte = 0;
    FUZZ_CHECK(stream.read(&byte, 1) == (stored > 0 ? 1 : 0));
    FUZZ_CHECK(stream.seek(stored) == stored);
    FUZZ_CHECK(stream.read(&byte, 1) == 0);
    FUZZ_CHECK(stream.seek(stored + 1) == -1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string base = fuzz::scratchFolder() + "/data";
    fuzz::writeFile(base + ".pak", data, size);
    DStream stream(base);
    for (const std::string& name : knownEntryNames()) {
        if (!stream.open(name))
            continue;
        FUZZ_CHECK(stream.tell() == 0);
        FUZZ_CHECK(stream.getSize() >= 0);
        FUZZ_CHECK(stream.storedSize >= 0 &&
                   stream.dataOffset + stream.storedSize <= static_cast<sf::Int64>(size));
        readWhole(stream);
        for (sf::Int64 piece : {3, 61, 4096})
            readInPieces(stream, piece);
        seekAround(stream);
        // The decoding every picture goes through, on whatever the entry holds.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
            DecodedPicture picture;
            std::string reason;
            const bool decoded = decodePicture(stream, picture, reason);
            FUZZ_CHECK(decoded != picture.pixels.empty());
        }
    }
    return 0;
}

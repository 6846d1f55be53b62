// The input is a picture, as the game finds it in data.pak or data/, decoded as the game decodes
// every picture. The decoder's largest allocation stays within what the declared pixels (within
// their cap), the rows and the input need, plus a chunk and libpng's own buffers; a cut stream
// ends (the run's time-out catches a decoder that spins); a decoded picture has the declared
// sides and four bytes a pixel.

#include "FuzzSupport.h"

#include "data/AssetLimits.h"
#include "data/PictureDecoder.h"

#include <SFML/System/MemoryInputStream.hpp>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace {

// The largest block asked for while watching, from any thread.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largestBlock{0};

void noteAllocation(const volatile void*, std::size_t size) {
    if (!watching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = largestBlock.load(std::memory_order_relaxed);
    while (size > seen && !largestBlock.compare_exchange_weak(seen, size)) {
    }
}

void noteFree(const volatile void*) {}

// The sides the header declares, when the input starts with a signature and a header.
struct Declared {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};
Declared declaredSides(const std::uint8_t* data, std::size_t size) {
    Declared sides;
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return sides;
    for (int i = 0; i < 4; ++i) {
        sides.width = sides.width << 8 | data[16 + i];
        sides.height = sides.height << 8 | data[20 + i];
    }
    return sides;
}

// What an honest decoding may ask for at once: the decoded pixels (never past their cap) or a row
// pointer a row, the input itself, and a chunk at its cap with room for libpng's own tables.
std::size_t honestBlockLimit(const Declared& sides, std::size_t inputSize) {
    const std::uint64_t pixels =
        std::min<std::uint64_t>(sides.width * sides.height, picturePixelLimit);
    const std::uint64_t rows = std::min<std::uint64_t>(sides.height, pictureSideLimit);
    return std::max<std::size_t>({4 * pixels, sizeof(void*) * rows, inputSize}) +
           static_cast<std::size_t>(pictureEntryLimit) + 64 * 1024;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sf::MemoryInputStream stream;
    stream.open(data, size);
    const Declared sides = declaredSides(data, size);

    DecodedPicture picture;
    std::string reason;
    largestBlock = 0;
    watching = true;
    const bool decoded = decodePicture(stream, picture, reason);
    watching = false;
    if (largestBlock > honestBlockLimit(sides, size)) {
        std::fprintf(stderr, "a %llu x %llu picture took a block of %zu bytes\n",
                     static_cast<unsigned long long>(sides.width),
                     static_cast<unsigned long long>(sides.height), largestBlock.load());
        std::abort();
    }
    if (decoded) {
        FUZZ_CHECK(picture.width == sides.width && picture.height == sides.height);
        FUZZ_CHECK(picture.pixels.size() == std::size_t(picture.width) * picture.height * 4);
    } else {
        FUZZ_CHECK(picture.pixels.empty() && !reason.empty());
    }
    return 0;
}

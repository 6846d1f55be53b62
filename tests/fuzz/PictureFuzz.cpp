// The input is a picture, as the game finds it in data.pak or data/. Whatever the check before
// decoding lets through must decode within the rows its header declares: the decoder's largest
// allocation stays within what those rows and the decoded pixels need, and a cut stream ends (the
// run's time-out catches a decoder that spins). A decoded picture has the declared sides.

#include "FuzzSupport.h"

#include "data/PictureHeader.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/System/MemoryInputStream.hpp>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>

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

// What an honest decoding may ask for at once: the inflated rows (grown to twice a guess that
// falls short of them), the decoded pixels at up to 8 bytes each, or the input itself, and some
// room for the decoder's own tables.
std::size_t honestBlockLimit(const PictureSize& size, std::size_t inputSize) {
    const std::size_t pixels = std::size_t(size.width) * size.height;
    const std::size_t rows = static_cast<std::size_t>(pictureRowBytes(size));
    return std::max({2 * rows, 8 * pixels, inputSize}) + 64 * 1024;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree);
    sf::err().rdbuf(nullptr); // the decoder's complaints about each refused input
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sf::MemoryInputStream stream;
    stream.open(data, size);
    if (!pictureWithinLimits(stream))
        return 0;
    FUZZ_CHECK(stream.tell() == 0);
    PictureSize declared;
    FUZZ_CHECK(readPictureSize(stream, declared));

    sf::Image image;
    largestBlock = 0;
    watching = true;
    const bool decoded = image.loadFromStream(stream);
    watching = false;
    if (largestBlock > honestBlockLimit(declared, size)) {
        std::fprintf(stderr, "a %u x %u picture took a block of %zu bytes\n", declared.width,
                     declared.height, largestBlock.load());
        std::abort();
    }
    if (decoded)
        FUZZ_CHECK(image.getSize().x == declared.width && image.getSize().y == declared.height);
    return 0;
}

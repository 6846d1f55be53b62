// How much the recording reader allocates for damaged files that claim huge sizes. A binary of
// its own, because it replaces the global operator new to count every allocation.

#include "app/Recording.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

namespace {

bool counting = false;
std::size_t allocated = 0; // bytes requested while counting

} // namespace

// The replacements below pair malloc with free themselves; GCC cannot see that through the
// replaced operators and warns at every inlined delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    if (counting)
        allocated += size;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

const std::string header = "valdrune-replay 1\nseed 1\ndungeon 0123456789abcdef\nmode window\n";

struct MemoryCase {
    const char* name;
    std::string text;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

// Every line of runs at the longest length, as many as fit: the most steps a small file can
// claim.
std::string longestRuns(int lines) {
    std::string text = header;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(maxRecordedSteps) + (i % 2 ? " r\n" : " l\n");
    return text + "end 1\n";
}

// Game lines by the thousand after a single step: kept, they would grow with the file.
std::string gameLinesPastTheSteps(int lines) {
    std::string text = header + "1 -\n";
    for (int i = 0; i < lines; ++i)
        text += "game left after 1 steps, room 0, level 1, hp 10/10, attack 2, defence 1\n";
    return text + "end 1\n";
}

class ReaderMemory : public ::testing::TestWithParam<MemoryCase> {};

// A reader that expanded the runs into steps, or trusted a count, would allocate megabytes here.
TEST_P(ReaderMemory, StaysWithinASmallMultipleOfTheFile) {
    const MemoryCase& c = GetParam();
    std::istringstream in(c.text);
    Recording recording;
    std::string reason;
    allocated = 0;
    counting = true;
    const bool ok = readRecording(in, recording, reason);
    counting = false;
    EXPECT_FALSE(ok);
    EXPECT_LE(allocated, 8 * c.text.size() + 4096) << reason;
    // However long the file, the refusal comes after the first few lines.
    EXPECT_LE(allocated, std::size_t(64) << 10) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, ReaderMemory,
    ::testing::Values(MemoryCase{"HugeRunLength", header + "4000000000 r\nend 4000000000\n"},
                      MemoryCase{"HugeEndCount", header + "5 r\nend 999999999999\n"},
                      MemoryCase{"LongestRunsPastTheLimit", longestRuns(3)},
                      MemoryCase{"OneEndlessLine", header + std::string(1 << 20, '1')},
                      MemoryCase{"GameLinesPastTheSteps", gameLinesPastTheSteps(100000)}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return std::string(info.param.name); });

} // namespace

/*
 * Picks an entry's size cap from the ending of its name, in whatever letter case.
 */
#include "data/AssetLimits.h"

#include <algorithm>
#include <cctype>

namespace {

bool endsWith(const std::string& name, const char* suffix) {
    const std::string tail(suffix);
    if (name.size() < tail.size())
        return false;
    // Compares from the back; only the name's characters are lowered, so suffix must be lower
    // case.
    return std::equal(tail.rbegin(), tail.rend(), name.rbegin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

std::int64_t entrySizeLimit(const std::string& name) {
    if (endsWith(name, ".png"))
        return pictureEntryLimit;
    if (endsWith(name, ".wav"))
        return soundEntryLimit;
    return otherEntryLimit;
}

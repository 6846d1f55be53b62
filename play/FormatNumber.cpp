#include "play/FormatNumber.h"

#include <cstdio>
#include <vector>

std::string formatNumber(int value, int width, int maxLength) {
    if (maxLength < 0)
        maxLength = 0;
    // The pattern is built first so that the width can come from the caller ("%02d" and alike).
    char format[16];
    std::snprintf(format, sizeof format, "%%0%id", width);
    std::vector<char> out(static_cast<std::size_t>(maxLength) + 1);
    std::snprintf(out.data(), out.size(), format, value);
    return out.data();
}

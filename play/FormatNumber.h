#pragma once

#include <string>

// The decimal form of value, zero-padded on the left to at least width characters, then cut to its
// first maxLength characters.
std::string formatNumber(int value, int width, int maxLength);

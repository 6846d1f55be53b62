#pragma once

#include <string>

// Why the game's data cannot be found where it looks, or empty. Asked when the start fails, so a
// game started from the wrong folder says where it looked and what to do instead of failing
// without a reason.
std::string missingDataReason(const std::string& baseName);

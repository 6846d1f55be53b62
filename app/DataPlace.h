#pragma once

#include <string>

// What is wrong with where the data should be, or empty: "neither <dir>/data.pak nor the
// folder <dir>/data/ is there", or that the pack cannot be read. Asked when a start fails, so a
// program started from the wrong folder says where it looked instead of failing without a reason.
std::string missingDataPlace(const std::string& baseName);

// The game's line for missingDataPlace, with what to do, or empty when the data is there.
std::string missingDataReason(const std::string& baseName);

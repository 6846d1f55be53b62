#pragma once

#include <string>

// What is wrong with where the data should be, or empty: "neither <dir>/data.pak nor the
// folder <dir>/data/ is there", or that the pack cannot be read. Asked when a start fails, so a
// program started from the wrong folder says where it looked instead of failing without a reason.
std::string missingDataPlace(const std::string& baseName);

// The game's line on why its data cannot be used, with what to do, or empty when the data shows
// no fault (a damaged picture or sound is judged by its loader): the data not there, a pack that
// cannot be read or is damaged, or entries that neither the pack nor the folder holds whole.
std::string dataFaultReason(const std::string& baseName);

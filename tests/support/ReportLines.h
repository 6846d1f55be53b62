#pragma once

#include <string>
#include <vector>

struct DungeonReport;

namespace support {

// Every line of a checker report, one "error: ..." or "warning: ..." per line, for messages.
std::string reportLines(const DungeonReport& report);
// Whether any of the lines holds the text.
bool mentions(const std::vector<std::string>& lines, const std::string& text);

} // namespace support

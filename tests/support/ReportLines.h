#pragma once

#include <string>
#include <vector>

struct DungeonReport;

namespace support {

// Every line of a checker report, one "error: ..." or "warning: ..." per line, for messages.
std::string reportLines(const DungeonReport& report);
// Whether any of the lines holds the text.
bool mentions(const std::vector<std::string>& lines, const std::string& text);
// What keeps the report from being a sound dungeon with just the expected warning: empty when it
// has no errors and a warning holding expected (or, for a null or empty expected, no warning at
// all); otherwise what was expected and the report's lines.
std::string warningMismatch(const DungeonReport& report, const char* expected);

} // namespace support

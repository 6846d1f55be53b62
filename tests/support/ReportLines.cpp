#include "support/ReportLines.h"

#include "dungeon/DungeonCheck.h"

namespace support {

std::string reportLines(const DungeonReport& report) {
    std::string all;
    for (const std::string& line : report.errors)
        all += "\n  error: " + line;
    for (const std::string& line : report.warnings)
        all += "\n  warning: " + line;
    return all;
}

bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace support

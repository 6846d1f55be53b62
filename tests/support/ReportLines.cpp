/*
 * Turns a checker report into text for test messages and compares it with the one warning a test
 * expects.
 */
#include "support/ReportLines.h"

#include "checks/DungeonCheck.h"

namespace support {

std::string reportLines(const DungeonReport& report) {
    // Every entry brings its own leading line break, so the text can directly follow a heading
    // such as ", got:".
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

std::string warningMismatch(const DungeonReport& report, const char* expected) {
    // An empty text would be found in any line, so it needs this case of its own. Warnings beyond
    // the expected one do not count as a mismatch.
    const bool none = !expected || !*expected;
    if (report.errors.empty() &&
        (none ? report.warnings.empty() : mentions(report.warnings, expected)))
        return "";
    return std::string(none ? "expected no warning"
                            : "expected \"" + std::string(expected) + "\"") +
           ", got:" + reportLines(report);
}

} // namespace support

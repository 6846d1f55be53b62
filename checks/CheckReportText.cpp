#include "checks/CheckReportText.h"

#include "checks/MessageLocator.h"
#include "data/ShownText.h"

#include <cstdio>

namespace {

std::string locatedLine(const std::string& path, const MessageLocator& locator, const char* kind,
                        const std::string& message) {
    TextPlace place;
    std::string rest;
    splitPlace(locator.located(message), place, rest);
    return shownText(path) + ":" + placePrefix(place) + kind + ": " + shownText(rest);
}

} // namespace

std::vector<std::string> checkReportText(const std::string& path, const std::string& text,
                                         const DungeonReport& report) {
    const MessageLocator locator(text);
    std::vector<std::string> lines;
    for (const std::string& error : report.errors)
        lines.push_back(locatedLine(path, locator, "error", error));
    for (const std::string& warning : report.warnings)
        lines.push_back(locatedLine(path, locator, "warning", warning));
    lines.push_back(shownText(path) + ": " + summaryLine(report));
    return lines;
}

/*
 * Turns a report into printable lines: each finding is located in the document's text, then
 * prefixed with the path, its place and its severity, and the summary closes the list. The text
 * must be the one the report was made from, since places are looked up in it.
 */
#include "checks/CheckReportText.h"

#include "data/ShownText.h"
#include "dungeon/DocumentPlaces.h"

namespace {

std::string locatedLine(const std::string& path, const DocumentPlaces& places,
                        const Finding& finding) {
    TextPlace place;
    std::string rest;
    splitPlace(places.located(finding.spot, finding.text), place, rest);
    const char* kind = finding.severity == Severity::Error ? "error" : "warning";
    return shownText(path) + ":" + placePrefix(place) + kind + ": " + shownText(rest) +
           (finding.follows ? " (follows from the above)" : "");
}

} // namespace

std::vector<std::string> findingLines(const std::string& path, const std::string& text,
                                      const DungeonReport& report) {
    const DocumentPlaces places(text);
    std::vector<std::string> lines;
    // Four passes over the findings, so each group keeps the report's own order: errors, warnings,
    // then the errors and warnings that follow from another.
    for (const bool follows : {false, true})
        for (const Severity severity : {Severity::Error, Severity::Warning})
            for (const Finding& finding : report.findings)
                if (finding.severity == severity && finding.follows == follows)
                    lines.push_back(locatedLine(path, places, finding));
    return lines;
}

std::vector<std::string> checkReportText(const std::string& path, const std::string& text,
                                         const DungeonReport& report) {
    std::vector<std::string> lines = findingLines(path, text, report);
    lines.push_back(shownText(path) + ": " + summaryLine(report));
    return lines;
}

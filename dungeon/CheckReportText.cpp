/*
 * Lays out a check's report as lines of text: errors, then warnings, then a summary, so the result
 * is never empty. Each message gets its place from a locator built once from the file's text, and
 * locatedLine puts that between the path and the kind.
 */
#include "dungeon/CheckReportText.h"

#include "dungeon/MessageLocator.h"

#include <cstdio>

namespace {

// A line as a terminal can show it: control bytes from the file are written as \xNN.
std::string shown(const std::string& line) {
    std::string text;
    for (const char c : line) {
        // Where char is signed, bytes from 0x80 up would be negative and get escaped, breaking
        // UTF-8 text.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            text += c;
            continue;
        }
        // Four characters and the terminator, as in \x1b.
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        text += escaped;
    }
    return text;
}

std::string locatedLine(const std::string& path, const MessageLocator& locator, const char* kind,
                        const std::string& message) {
    TextPlace place;
    std::string rest;
    splitPlace(locator.located(message), place, rest);
    // Escaped only now, so the locator works on the message as reported.
    return shown(path) + ":" + placePrefix(place) + kind + ": " + shown(rest);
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
    lines.push_back(shown(path) + ": " + summaryLine(report));
    return lines;
}

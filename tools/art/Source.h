#pragma once

#include <string>
#include <vector>

// A source file split into lines, for parsers that report where a fault is.
struct SourceFile {
    // Reads the file; false (with error set) when it cannot be read.
    bool load(const std::string& path, std::string& error);
    // Takes the text directly, as if read from path (for tests and generated sources).
    void setText(const std::string& path, const std::string& text);

    // "path:line: message", the form every fault is reported in.
    std::string where(int line, const std::string& message) const;

    std::string path;
    std::vector<std::string> lines; // without line ends; line n is lines[n - 1]
};

// The words of a line, split at blanks; a double-quoted word keeps its blanks (no escapes).
// A '#' outside quotes starts a comment. False when a quote is left open.
bool splitWords(const std::string& line, std::vector<std::string>& words);

// Whole-word number parsing; false when the word is not entirely a number.
bool parseInt(const std::string& word, int& value);
bool parseDouble(const std::string& word, double& value);

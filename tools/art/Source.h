#pragma once

#include <string>
#include <vector>

// A source file split into lines, for parsers that report where a fault is.
struct SourceFile {
    // Reads the file; false (with error set) when it cannot be read.
    bool load(const std::string& path, std::string& error);
    // Takes the text directly, as if read from path (for tests and generated sources).
    void setText(const std::string& path, const std::string& text);
    static SourceFile ofText(const std::string& path, const std::string& text);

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

// Walks a source file line by line for a parser, and reports its faults as "file:line: ...",
// at the line it stands on. Every art source is read through one of these.
class SourceWalker {
  public:
    SourceWalker(const SourceFile& source, std::string& error);

    // Steps to the next line that has words, skipping blank and comment lines. False at the end
    // of the file, and on an unclosed quote (with the fault reported: see failed()).
    bool nextWords();
    // Steps to the next line whatever it holds, without splitting it; false past the last line.
    bool nextLine();

    bool failed() const { return broken; }
    int line() const { return current; } // 1-based; 0 before the first
    const std::string& text() const;     // the current line as written
    const std::vector<std::string>& words() const { return lineWords; }
    const std::string& key() const { return lineWords[0]; } // the line's first word
    const SourceFile& file() const { return source; }

    // Report a fault at the current line, or at another; both return false.
    bool fail(const std::string& message) { return failAt(current, message); }
    bool failAt(int line, const std::string& message);

    // Word index of the current line as a number: "'key' needs a number (word N)" otherwise.
    bool number(std::size_t index, int& value);
    bool number(std::size_t index, double& value);
    // The line has exactly count arguments after its key: "'key' takes N arguments" otherwise.
    bool arguments(std::size_t count);

  private:
    const SourceFile& source;
    std::string& error;
    int current = 0;
    bool broken = false;
    std::vector<std::string> lineWords;
};

/*
 * Splits a text into numbered lines and words and turns words into numbers, so that a parser can
 * report a fault with its path and line. A SourceFile is filled by load or setText; a SourceWalker
 * then moves through it, and nextWords refills the one word list that number, arguments and key
 * read. A fault is written to the caller's error string and sets broken, which stops nextWords.
 */
#include "tools/art/Source.h"

#include "data/AssetLimits.h"
#include "data/InputFile.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool SourceFile::load(const std::string& filePath, std::string& error) {
    // A source is a few kilobytes of text; the cap is the game's for a text entry, and a FIFO
    // or a device is refused rather than waited on or read without end.
    std::string text;
    if (!readInputFile(filePath, std::size_t(otherEntryLimit), text, error))
        return false;
    setText(filePath, text);
    return true;
}

void SourceFile::setText(const std::string& filePath, const std::string& text) {
    path = filePath;
    lines.clear();
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // Text after the last newline still counts as a line, while a final newline adds no empty one:
    // "a\nb" and "a\nb\n" both give two lines.
    if (!line.empty())
        lines.push_back(line);
}

std::string SourceFile::where(int line, const std::string& message) const {
    return path + ":" + std::to_string(line) + ": " + message;
}

bool splitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            // Two quotes with nothing between them still push an empty word, which counts as an
            // argument.
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // A '#' ends the word even without a blank before it: 12#x gives 12.
            std::size_t end = line.find_first_of(" \t#", i);
            if (end == std::string::npos)
                end = line.size();
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool parseInt(const std::string& word, int& value) {
    if (word.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a fault.
    errno = 0;
    long parsed = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || parsed < -1000000 || parsed > 1000000)
        return false;
    value = int(parsed);
    return true;
}

bool parseDouble(const std::string& word, double& value) {
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(word.c_str(), &end);
    // NaN is the one value unequal to itself. It has to be refused here, because a later range
    // check made of < and > would let it pass.
    if (*end != '\0' || errno != 0 || parsed != parsed)
        return false;
    value = parsed;
    return true;
}

SourceFile SourceFile::ofText(const std::string& filePath, const std::string& text) {
    SourceFile source;
    source.setText(filePath, text);
    return source;
}

// Both arguments are kept as references, so the file and the error string must outlive the walker.
SourceWalker::SourceWalker(const SourceFile& file, std::string& errorOut)
    : source(file), error(errorOut) {}

bool SourceWalker::nextLine() {
    if (current >= int(source.lines.size()))
        return false;
    ++current;
    lineWords.clear();
    return true;
}

bool SourceWalker::nextWords() {
    while (!broken && nextLine()) {
        if (!splitWords(text(), lineWords))
            return fail("unclosed quote");
        if (!lineWords.empty())
            return true;
    }
    return false;
}

const std::string& SourceWalker::text() const {
    static const std::string none;
    // The shared empty string gives the returned reference something lasting to point at before
    // the first line.
    return current >= 1 && current <= int(source.lines.size()) ? source.lines[current - 1] : none;
}

bool SourceWalker::failAt(int line, const std::string& message) {
    error = source.where(line, message);
    // This lets a caller tell a fault from the end of the file, since nextWords returns false for
    // both.
    broken = true;
    return false;
}

namespace {

std::string needsNumber(const std::vector<std::string>& words, std::size_t index,
                        const char* kind) {
    return "'" + (words.empty() ? std::string() : words[0]) + "' needs " + kind + " (word " +
           std::to_string(index) + ")";
}

} // namespace

bool SourceWalker::number(std::size_t index, int& value) {
    if (index >= lineWords.size() || !parseInt(lineWords[index], value))
        return fail(needsNumber(lineWords, index, "a whole number"));
    return true;
}

bool SourceWalker::number(std::size_t index, double& value) {
    if (index >= lineWords.size() || !parseDouble(lineWords[index], value))
        return fail(needsNumber(lineWords, index, "a number"));
    return true;
}

bool SourceWalker::arguments(std::size_t count) {
    // The key is a word too: "volume 0.5" has two words and one argument.
    if (lineWords.size() != count + 1)
        return fail("'" + key() + "' takes " + std::to_string(count) +
                    (count == 1 ? " argument" : " arguments"));
    return true;
}

/*
 * Checks message text against fontCharset and words the result for a designer. messageFontFaults
 * splits the text with decode, turns each character the font lacks into a phrase with describe,
 * and joins the phrases into one sentence. messageFontPattern gives the same set as regular
 * expression text. Both follow fontCharset, while the readable list in fontCharacters is written
 * by hand and has to be kept in step with it.
 */
#include "checks/MessageFont.h"

#include "ui/BMPFont.h"

#include <cstdio>
#include <vector>

namespace {

// Past this many, the rest are counted: a message holds at most 256 bytes.
constexpr std::size_t listedFaults = 10;

// The characters of the font, as a designer reads them.
const char* const fontCharacters = "a-z, A-Z, 0-9, ! ? ( ) @ : / ' . , - + and the space";

// One character of UTF-8 text starting at text[at]: its code point and length; a byte that starts
// no valid sequence is a character of its own, with code point -1.
struct Character {
    long codePoint = -1;
    std::size_t length = 1;
};

Character decode(const std::string& text, std::size_t at) {
    const unsigned char first = static_cast<unsigned char>(text[at]);
    Character character;
    std::size_t length = 0;
    long value = 0;
    if (first < 0x80)
        return {first, 1};
    // The lead byte's high bits give the length and its low bits start the value: 0xC3 0xA9 has
    // length 2, starts at 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9.
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        value = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        value = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        value = first & 0x07;
    } else {
        return character;
    }
    // Each failed test returns the default Character, one byte long, so the caller resumes at the
    // very next byte.
    if (at + length > text.size())
        return character;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return character;
        value = (value << 6) | (next & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length: 0xC0 0xAF would give
    // 0x2F, below 0x80, so it is overlong and refused. Surrogates and values past 0x10FFFF are
    // refused too.
    const long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < shortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return character;
    return {value, length};
}

// "8 ('é', U+00E9)", "5 (';')", "1 ('\x1b')", or "3 ('\xc3', not UTF-8)".
std::string describe(std::size_t index, const std::string& written, long codePoint) {
    char text[64];
    const std::string number = std::to_string(index);
    if (codePoint < 0) {
        std::snprintf(text, sizeof text, "'\\x%02x', not UTF-8",
                      static_cast<unsigned char>(written[0]));
    } else if (codePoint < 0x20 || codePoint == 0x7f) {
        std::snprintf(text, sizeof text, "'\\x%02lx'", codePoint);
    } else if (codePoint < 0x80) {
        std::snprintf(text, sizeof text, "'%c'", static_cast<char>(codePoint));
    } else {
        std::snprintf(text, sizeof text, "U+%04lX", codePoint);
        return number + " ('" + written + "', " + text + ")";
    }
    return number + " (" + text + ")";
}

} // namespace

std::string messageFontFaults(const std::string& message) {
    const std::string charset = fontCharset;
    std::vector<std::string> faults;
    std::size_t index = 0;
    // index counts characters while at counts bytes; index also advances on continue, so the
    // numbers shown match what a reader counts.
    for (std::size_t at = 0; at < message.size(); ++index) {
        const Character character = decode(message, at);
        const std::string written = message.substr(at, character.length);
        at += character.length;
        if (character.codePoint >= 0 && character.codePoint < 0x80 &&
            charset.find(static_cast<char>(character.codePoint)) != std::string::npos)
            continue;
        faults.push_back(describe(index + 1, written, character.codePoint));
    }
    if (faults.empty())
        return "";
    std::string list;
    const std::size_t shown = std::min(faults.size(), listedFaults);
    for (std::size_t i = 0; i < shown; ++i) {
        // With 12 faults the ten shown are joined by commas and " and 2 more" follows; " and "
        // stands before the last one only when none is left over.
        if (i > 0)
            list += i + 1 == faults.size() ? " and " : ", ";
        list += faults[i];
    }
    if (faults.size() > shown)
        list += " and " + std::to_string(faults.size() - shown) + " more";
    const bool one = faults.size() == 1;
    return std::string(one ? "message character " : "message characters ") + list +
           (one ? " is" : " are") + " not in the font; it has " + fontCharacters;
}

std::string messageFontPattern() {
    std::string pattern;
    for (const char c : std::string(fontCharset)) {
        // These can have a meaning of their own in a character class (a bare - between two
        // characters makes a range); the slash is for notations that delimit a pattern with it.
        if (std::string("\\]^-[/").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

/*
 * Parses decimal text by hand into a magnitude and a sign, then checks the bounds. The narrower
 * overloads go through readAs to the long long one, so one set of rules serves them all.
 */
#include "data/WholeNumber.h"

namespace {

template <typename Number>
bool readAs(const std::string& text, Number lowest, Number highest, Number& value) {
    long long read = 0;
    if (!readWholeNumber(text, static_cast<long long>(lowest), static_cast<long long>(highest),
                         read))
        return false;
    // Loses nothing: read already lies between two values of Number.
    value = static_cast<Number>(read);
    return true;
}

} // namespace

bool readWholeNumber(const std::string& text, long long lowest, long long highest,
                     long long& value) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        at = 1;
    // Refuses both "" and a lone "-".
    if (at == text.size())
        return false;
    // Accumulated as a magnitude that stops growing past every bound, so no length overflows.
    const unsigned long long cap = 1ULL << 63;
    unsigned long long magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return false;
        // Up to cap / 10, another digit gives at most cap + 1, which fits. Past it the magnitude
        // sticks at cap + 1, while later characters are still checked for being digits.
        if (magnitude > cap / 10)
            magnitude = cap + 1;
        else
            magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    // "-0" is not how anyone writes zero.
    if (magnitude > cap || (!negative && magnitude == cap) || (negative && magnitude == 0))
        return false;
    // Negated while unsigned, since 2^63 has no positive long long: "-9223372036854775808" is
    // accepted, the same digits without the sign are not.
    const long long number =
        negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    if (number < lowest || number > highest)
        return false;
    value = number;
    return true;
}

bool readWholeNumber(const std::string& text, int lowest, int highest, int& value) {
    return readAs(text, lowest, highest, value);
}

bool readWholeNumber(const std::string& text, unsigned lowest, unsigned highest, unsigned& value) {
    return readAs(text, lowest, highest, value);
}

bool readWholeNumber(const std::string& text, long lowest, long highest, long& value) {
    return readAs(text, lowest, highest, value);
}

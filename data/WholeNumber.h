#pragma once

#include <string>

// Reads text as a whole number in [lowest, highest]: decimal digits with an optional leading '-',
// nothing else (no "-0", spaces, '+', hex or trailing letters). False, leaving value as it was,
// for anything else and for a number out of range, however many digits it has. Every option and
// setting the programs take as a number is read with this.
bool readWholeNumber(const std::string& text, long long lowest, long long highest,
                     long long& value);

// The same for an int, an unsigned and a long, within the given bounds.
bool readWholeNumber(const std::string& text, int lowest, int highest, int& value);
bool readWholeNumber(const std::string& text, unsigned lowest, unsigned highest, unsigned& value);
bool readWholeNumber(const std::string& text, long lowest, long highest, long& value);

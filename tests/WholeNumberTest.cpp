// The one reader of numbers on command lines: what it takes, what it refuses, and that no length
// of digits overflows it.

#include "data/WholeNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// One row of the table below. `lowest` and `highest` are both inclusive, and `value` is compared
// only when `taken` is true, so refused rows just put 0 there.
struct NumberCase {
    const char* name;
    std::string text;
    long long lowest, highest;
    bool taken;
    long long value;
};

class ReadWholeNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadWholeNumber, TakesDigitsInRangeOnly) {
    const NumberCase& c = GetParam();
    // No row expects this number, so a reader that writes on refusal, or writes nothing on
    // success, fails the second check.
    long long value = -12345;
    EXPECT_EQ(readWholeNumber(c.text, c.lowest, c.highest, value), c.taken);
    EXPECT_EQ(value, c.taken ? c.value : -12345) << "a refusal leaves the value alone";
}

// "10" passes with a highest of 10 and "11" does not. "-0" is refused although 0 lies within
// -10..10.
const NumberCase numberCases[] = {
    {"Zero", "0", 0, 10, true, 0},
    {"LeadingZeros", "007", 0, 10, true, 7},
    {"Highest", "10", 0, 10, true, 10},
    {"AboveHighest", "11", 0, 10, false, 0},
    {"Negative", "-5", -10, 10, true, -5},
    {"NegativeBelowLowest", "-5", 0, 10, false, 0},
    {"MinusZero", "-0", -10, 10, false, 0},
    {"Empty", "", 0, 10, false, 0},
    {"SignAlone", "-", -10, 10, false, 0},
    {"Plus", "+5", 0, 10, false, 0},
    {"Space", " 5", 0, 10, false, 0},
    {"TrailingLetter", "5x", 0, 10, false, 0},
    {"Hex", "0x5", 0, 10, false, 0},
    {"Fraction", "5.0", 0, 10, false, 0},
    {"LargestLongLong", "9223372036854775807", 0, LLONG_MAX, true, LLONG_MAX},
    {"PastLongLong", "9223372036854775808", 0, LLONG_MAX, false, 0},
    {"SmallestLongLong", "-9223372036854775808", LLONG_MIN, 0, true, LLONG_MIN},
    {"ManyDigits", std::string(400, '9'), 0, LLONG_MAX, false, 0},
    {"ManyNegativeDigits", "-" + std::string(400, '9'), LLONG_MIN, 0, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadWholeNumber, testing::ValuesIn(numberCases),
                         [](const testing::TestParamInfo<NumberCase>& info) {
                             // GoogleTest needs these names unique and made of letters, digits or
                             // underscores.
                             return std::string(info.param.name);
                         });

TEST(ReadWholeNumberNarrow, UnsignedAndIntKeepTheirBounds) {
    unsigned seed = 0;
    EXPECT_TRUE(readWholeNumber("4294967295", 0u, UINT_MAX, seed));
    EXPECT_EQ(seed, UINT_MAX);
    // One past UINT_MAX: cut to 32 bits before the range check, it would become 0 and pass.
    EXPECT_FALSE(readWholeNumber("4294967296", 0u, UINT_MAX, seed));
    int games = 0;
    // Cut to 32 bits this would be 1215752191, inside 1..INT_MAX, so the range must be checked
    // before narrowing.
    EXPECT_FALSE(readWholeNumber("99999999999", 1, INT_MAX, games));
    EXPECT_EQ(games, 0);
}

} // namespace

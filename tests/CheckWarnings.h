#pragma once

// One test of the checker's warnings, instantiated by each file with its own table of cases.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// A dungeon document and the warning the checker should give on it.
struct WarningCase {
    const char* name;
    std::string document;
    const char* warning;          // null or empty: no warning at all
    const char* absent = nullptr; // when given, a text no warning holds
};

void PrintTo(const WarningCase& c, std::ostream* out);

// The document checks with no error and with just the case's warning.
class CheckWarnings : public ::testing::TestWithParam<WarningCase> {};

// Names each instance after its case.
std::string warningCaseName(const ::testing::TestParamInfo<WarningCase>& info);

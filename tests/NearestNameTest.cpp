// The one search for the name a mistyped word stands for, shared by the settings file's reader and
// the dungeon checker: which name it keeps, and what a typo's limit leaves out.

#include "data/NearestName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NearestCase {
    const char* name;
    std::string word;
    std::vector<std::string> names;
    std::size_t typoWithin; // 0: no limit
    std::string found;
};

class NearestNameSearch : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestNameSearch, KeepsTheFirstOfTheFewestEdits) {
    const NearestCase& c = GetParam();
    NearestName nearest(c.word);
    if (c.typoWithin != 0)
        nearest.typoWithin(c.typoWithin);
    for (const std::string& name : c.names)
        nearest.offer(name);
    EXPECT_EQ(nearest.found(), c.found);
}

const NearestCase nearestCases[] = {
    {"SwappedLetters", "tagret", {"type", "target", "dir"}, 3, "target"},
    {"LetterMissing", "mesage", {"message", "messages"}, 3, "message"},
    {"FirstOfATie", "ab", {"xb", "ay"}, 0, "xb"},
    {"NearerLater", "walk", {"keys.up", "wall", "walk"}, 0, "walk"},
    {"NoLimitTakesAGuess", "zzzzzz", {"walk", "style"}, 0, "walk"},
    {"ThreeEditsAreAGuess", "abcdef", {"abcxyz"}, 3, ""},
    {"NameRewrittenWholeIsNoTypo", "xy", {"ab", "xyzw"}, 3, "xyzw"},
    {"NothingOffered", "walk", {}, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, NearestNameSearch, testing::ValuesIn(nearestCases),
                         [](const testing::TestParamInfo<NearestCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

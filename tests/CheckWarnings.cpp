/*
 * Runs the checker on one case's document and compares the report with the expected warning, in a
 * body shared by the tables that instantiate it.
 */
#include "CheckWarnings.h"

#include "checks/DungeonCheck.h"
#include "support/ReportLines.h"

void PrintTo(const WarningCase& c, std::ostream* out) {
    *out << c.name;
}

std::string warningCaseName(const ::testing::TestParamInfo<WarningCase>& info) {
    return info.param.name;
}

TEST_P(CheckWarnings, AsTheCaseSays) {
    const WarningCase& c = GetParam();
    const DungeonReport report = checkDungeon(c.document);
    // The mismatch text is empty on a match, so a failure prints what differs.
    EXPECT_EQ(support::warningMismatch(report, c.warning), "");
    if (c.absent) {
        EXPECT_FALSE(support::mentions(report.warnings, c.absent)) << support::reportLines(report);
    }
}

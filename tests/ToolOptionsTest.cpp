// The build's tools as a user runs them with a wrong command line: the usage and a one-line reason
// on standard error and status 2, never an abort; --help prints the usage on standard output.
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tool is named by its file name alone and run from the build folder, so the tests exercise
// the built programs and not installed ones.
support::ChildRun runTool(const std::string& tool, const std::vector<std::string>& arguments) {
    return support::runChild(VALDRUNE_BUILD_DIR "/" + tool, arguments);
}

// Trailing newlines are cut first, then everything up to the last newline left: "usage: x\nx: no
// FILE given\n" gives "x: no FILE given". Both searches rely on npos + 1 wrapping to 0, so empty
// text gives an empty string and a single line comes back whole.
std::string lastLine(const std::string& text) {
    std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

struct BadCommandLine {
    std::string tool;
    std::vector<std::string> arguments;
    // Without the "tool: " prefix, which the test puts in front; it must match the whole last line
    // of standard error.
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCommandLine. The quotes show where each argument begins and ends.
void PrintTo(const BadCommandLine& c, std::ostream* os) {
    *os << c.tool;
    for (const std::string& argument : c.arguments)
        *os << " '" << argument << "'";
}

class ToolRefuses : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(ToolRefuses, WithItsUsageAndOneReasonAndStatusTwo) {
    const BadCommandLine& c = GetParam();
    const support::ChildRun run = runTool(c.tool, c.arguments);
    // An abort ends the process by a signal, so this is checked apart from the exit status.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // rfind from position 0 can match only at the start, which makes this a prefix test; the space
    // after the name keeps a longer tool name from passing.
    EXPECT_EQ(run.err.rfind("usage: " + c.tool + " ", 0), 0u) << run.err;
    EXPECT_EQ(lastLine(run.err), c.tool + ": " + c.reason);
}

// With no name generator the cases are numbered by position, so a row put in the middle renumbers
// those after it. The size 99999999999 does not fit in 32 bits and must be refused like 0, and the
// last row expects the escape byte to come back as the visible text \x1b.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolRefuses,
    ::testing::Values(
        BadCommandLine{"valdrune-pack", {}, "no command given"},
        BadCommandLine{"valdrune-pack", {"--bogus"}, "unknown option --bogus"},
        BadCommandLine{"valdrune-pack", {"list", "data.pak", "--bogus"}, "unknown option --bogus"},
        BadCommandLine{"valdrune-pack", {"create", "only-one"}, "create takes OUT.pak and DIR"},
        BadCommandLine{"valdrune-pack", {"list"}, "list takes PAK"},
        BadCommandLine{"valdrune-pack", {"unpack", "x"}, "unknown command unpack"},
        BadCommandLine{"valdrune-pack", {"--help", "list"}, "--help takes nothing after it"},
        BadCommandLine{"valdrune-art", {}, "takes the assets folder and the output folder"},
        BadCommandLine{"valdrune-art", {"assets", "out", "--bogus"}, "unknown option --bogus"},
        BadCommandLine{"valdrune-art",
                       {"preview", "out"},
                       "preview takes the output folder and the preview folder"},
        BadCommandLine{"valdrune-icon", {"in.png", "64"}, "takes IN, SIZE and OUT"},
        BadCommandLine{"valdrune-icon",
                       {"in.png", "0", "out.png"},
                       "SIZE takes a whole number from 1 to 4096, not \"0\""},
        BadCommandLine{"valdrune-icon",
                       {"in.png", "99999999999", "out.png"},
                       "SIZE takes a whole number from 1 to 4096, not \"99999999999\""},
        BadCommandLine{"valdrune-icon", {"-v"}, "unknown option -v"},
        BadCommandLine{"valdrune-preview",
                       {"generated"},
                       "takes the generated assets folder and the preview folder"},
        BadCommandLine{"valdrune-preview", {"--bogus", "a", "b"}, "unknown option --bogus"},
        BadCommandLine{"valdrune-check", {}, "no FILE given"},
        BadCommandLine{"valdrune-check", {"--bogus", "d.json"}, "unknown option --bogus"},
        BadCommandLine{"valdrune-check", {"d.json", "--render"}, "--render takes a value"},
        BadCommandLine{"valdrune-check",
                       {"--rooms", "x", "d.json"},
                       "--rooms takes all or a whole number from 1 to 1000, not \"x\""},
        BadCommandLine{
            "valdrune-check", {"a.json", "b.json"}, "one FILE at a time, not also b.json"},
        BadCommandLine{"valdrune-check", {"-\x1b[2J"}, "unknown option -\\x1b[2J"}));

TEST(ToolHelp, PrintsTheUsageOnStandardOutputAndSucceeds) {
    // Held as std::string, not const char*, so that the + below joins text. valdrune-bot is tried
    // only here; the refusal table has no row for it.
    for (const std::string tool : {"valdrune-pack", "valdrune-art", "valdrune-icon",
                                   "valdrune-preview", "valdrune-bot", "valdrune-check"}) {
        SCOPED_TRACE(tool);
        const support::ChildRun run = runTool(tool, {"--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("usage: " + tool + " ", 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// A folder of generated assets that is not there is named with the reason.
TEST(ToolFailure, PreviewNamesAMissingAssetsFolder) {
    support::TempFolder folder;
    // The command line itself is well formed, so the status is 1 rather than the 2 of a usage
    // error, and the exact comparison leaves no room for a usage text.
    const support::ChildRun run =
        runTool("valdrune-preview", {folder / "no-assets", folder / "preview"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "valdrune-preview: " + folder / "no-assets" + ": No such file or directory\n");
}

} // namespace

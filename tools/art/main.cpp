// valdrune-art: turns the text sources in assets/ into the game's pictures and sounds, and draws
// contact sheets of the result for review.
#include "data/OutputFile.h"
#include "data/ShownText.h"
#include "data/StandardStreams.h"
#include "data/ToolCommandLine.h"
#include "tools/art/Generator.h"
#include "tools/art/Preview.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const usage = "usage: valdrune-art <assets folder> <output folder>\n"
                          "       valdrune-art preview <output folder> <preview folder>\n"
                          "       valdrune-art --help\n";

// Why the arguments are no command; empty when they are --help or a whole command.
std::string refusalOf(const std::vector<std::string>& args) {
    const std::string fault = optionFault(args);
    if (!fault.empty() || (!args.empty() && args[0] == "--help"))
        return fault;
    if (!args.empty() && args[0] == "preview")
        return args.size() == 3 ? "" : "preview takes the output folder and the preview folder";
    return args.size() == 2 ? "" : "takes the assets folder and the output folder";
}

int failed(const std::string& error) {
    std::fprintf(stderr, "valdrune-art: %s\n", shownText(error).c_str());
    return 1;
}

int run(const std::vector<std::string>& args) {
    const std::string refusal = refusalOf(args);
    if (!refusal.empty())
        return refuseCommandLine(usage, "valdrune-art", refusal);
    if (args[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    std::string error;
    if (args[0] == "preview")
        return writePreview(args[1], args[2], error) ? 0 : failed(error);
    return generateAssets(args[0], args[1], error) ? 0 : failed(error);
}

} // namespace

int main(int argc, char** argv) {
    openMissingStandardStreams();
    // Past the file-size limit an output fails with a reason instead of ending the tool.
    reportFileSizeLimitAsError();
    return finishStandardOutput("valdrune-art", run({argv + 1, argv + argc}));
}

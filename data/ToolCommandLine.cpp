/*
 * Finds the first fault in a tool's options and words the refusal.
 */
#include "data/ToolCommandLine.h"

#include "data/ShownText.h"

#include <cstdio>

std::string optionFault(const std::vector<std::string>& args) {
    // A lone "-" is one character long and passes as an ordinary argument.
    for (const std::string& arg : args)
        if (arg.size() > 1 && arg[0] == '-' && arg != "--help")
            return "unknown option " + arg;
    if (!args.empty() && args[0] == "--help" && args.size() > 1)
        return "--help takes nothing after it";
    return "";
}

// usage has to bring its own final newline.
int refuseCommandLine(const char* usage, const char* program, const std::string& reason) {
    std::fprintf(stderr, "%s%s: %s\n", usage, program, shownText(reason).c_str());
    return 2;
}

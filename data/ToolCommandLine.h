#pragma once

#include <string>
#include <vector>

// The command-line manners the tools share: --help alone prints the usage, an option the tool does
// not know is refused, and a refusal prints the usage and one reason.

// Why args hold an option other than --help, or --help with more after it; empty otherwise.
std::string optionFault(const std::vector<std::string>& args);
// Prints usage, then "PROGRAM: REASON" (control bytes shown as \xNN), on standard error; returns
// the status of a refused command line, 2.
int refuseCommandLine(const char* usage, const char* program, const std::string& reason);

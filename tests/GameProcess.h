#pragma once

// Runs the real game binary as a player or a script would, for tests of what it prints and how
// it exits.

#include <string>

namespace gametest {

struct GameProcess {
    std::string out; // standard output
    std::string err; // standard error
    int status = -1; // exit status; -1 when it did not exit by itself
};

// Runs "valdrune ARGS" (arguments already quoted for the shell) in the folder, with silent sound;
// the timeout only guards against a game that wrongly waits for input.
GameProcess runGame(const std::string& folder, const std::string& args, int timeoutSeconds = 60);

// The text with every run of white space made one space, for matching wrapped messages.
std::string oneLine(const std::string& text);

} // namespace gametest

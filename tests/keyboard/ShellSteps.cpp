/*
 * Lets the window tests sleep and take one line from a shell command.
 */
#include "ShellSteps.h"

#include <chrono>
#include <cstdio>
#include <thread>

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string firstLineOf(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // With room for 255 characters and the terminator, a longer line comes back cut.
        char line[256];
        if (std::fgets(line, sizeof line, pipe))
            out = line;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

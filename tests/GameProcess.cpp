/*
 * Starts the built binary through a shell, collects both output streams and the exit code, and
 * offers a helper that flattens wrapped text for comparison.
 */
#include "GameProcess.h"

#include "support/TempFolder.h"

#include <cstdio>
#include <sys/wait.h>

namespace gametest {

GameProcess runGame(const std::string& folder, const std::string& args, int timeoutSeconds) {
    const support::TempFolder capture;
    const std::string errPath = capture / "stderr.txt";
    // exec puts timeout in the shell's place, so pclose reports timeout's status with no shell in
    // between.
    const std::string command = "cd '" + folder + "' && ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null} " +
                                "exec timeout " + std::to_string(timeoutSeconds) + " '" +
                                VALDRUNE_BUILD_DIR "/valdrune' " + args + " 2>'" + errPath + "'";
    GameProcess run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe) {
        char chunk[256];
        std::size_t got = 0;
        // Reading to the end before pclose keeps the game from blocking on a full pipe.
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
            run.out.append(chunk, got);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // timeout's own status: the game was still running.
        if (run.status == 124)
            run.status = -1;
    }
    run.err = support::readFile(errPath);
    return run;
}

std::string oneLine(const std::string& text) {
    std::string result;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
            // A space is only noted here and written before the next visible character, which
            // trims both ends: "  a \n b " gives "a b".
            space = !result.empty();
            continue;
        }
        if (space)
            result += ' ';
        space = false;
        result += c;
    }
    return result;
}

} // namespace gametest

#include "GameWindow.h"

#include "ShellSteps.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

GameWindow::GameWindow() {
    pid = fork();
    if (pid == 0) {
        if (chdir(VALDRUNE_BUILD_DIR) != 0)
            _exit(127);
        setenv("ALSOFT_DRIVERS", "null", 0);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(VALDRUNE_BUILD_DIR "/valdrune", "valdrune", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Only the game's own window: other tests on the display open windows of that title too.
    window = firstLineOf("timeout 10 xdotool search --sync --pid " + std::to_string(pid) +
                         " --name '^Valdrune$'");
    if (!window.empty())
        std::system(("xdotool windowmove --sync " + window + " 0 0").c_str());
}

GameWindow::~GameWindow() {
    if (pid > 0 && !exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

int GameWindow::waitForExit(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        pause(10);
    }
    return -1;
}

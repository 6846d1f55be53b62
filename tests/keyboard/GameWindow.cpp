/*
 * Runs the game as a child process and drives it from outside through xdotool and a close request.
 * The constructor forks, sets up the child's folder, environment and output, and may look for the
 * window at once; its id is then needed by askToClose(). The pid and the exited flag tie
 * waitForExit() to the destructor, so that a child is reaped once.
 */
#include "GameWindow.h"

#include "CloseRequest.h"
#include "ShellSteps.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

GameWindow::GameWindow(const GameStart& start) {
    pid = fork();
    if (pid == 0) {
        if (chdir(VALDRUNE_BUILD_DIR) != 0)
            _exit(127);
        if (!start.configHome.empty())
            setenv("XDG_CONFIG_HOME", start.configHome.c_str(), 1);
        if (start.alsoftConf.empty()) {
            // The final 0 keeps a value already in the environment.
            setenv("ALSOFT_DRIVERS", "null", 0);
        } else {
            // This variable would override the drivers named in the settings file.
            unsetenv("ALSOFT_DRIVERS");
            setenv("ALSOFT_CONF", start.alsoftConf.c_str(), 1);
        }
        const int quiet = open("/dev/null", O_WRONLY);
        const int err = start.errFile.empty()
                            ? quiet
                            : open(start.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(quiet, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>("valdrune")};
        for (const std::string& arg : start.args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(VALDRUNE_BUILD_DIR "/valdrune", argv.data());
        _exit(127);
    }
    if (start.findWindow)
        findWindow();
}

GameWindow::~GameWindow() {
    // After waitForExit() has reaped the child its pid may belong to another process, and a pid of
    // -1 would signal far more than one.
    if (pid > 0 && !exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool GameWindow::findWindow() {
    // Only the game's own window: other tests on the display open windows of that title too.
    window = firstLineOf("timeout 10 xdotool search --sync --pid " + std::to_string(pid) +
                         " --name '^Valdrune$'");
    if (window.empty())
        return false;
    std::system(("xdotool windowmove --sync " + window + " 0 0").c_str());
    return true;
}

void GameWindow::hold(const std::string& key, int milliseconds, int after) const {
    std::system(("xdotool keydown " + key).c_str());
    pause(milliseconds);
    std::system(("xdotool keyup " + key).c_str());
    pause(after);
}

// Needs a found window: std::stoul throws on an empty id.
bool GameWindow::askToClose() const {
    return askWindowToClose(std::stoul(window));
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
    // Also the answer for a child killed by a signal; exited tells the two apart.
    return -1;
}

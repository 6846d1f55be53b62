// --record in the real window: the recording is written whole when the window closes, and a write
// that fails (the file-size limit of a full disk) leaves the older file as it was.

#include "CloseRequest.h"
#include "ShellSteps.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The game recording into path, each file it writes cut at sizeLimit bytes (0: no limit); closed
// through its window, as the close button does.
struct RecordedRun {
    int status = -1;
    bool closed = false;
    std::string err; // its standard error, through a pipe, which the size limit does not cut
};

std::string readAll(int descriptor) {
    std::string text;
    char chunk[512];
    ssize_t got = 0;
    while ((got = read(descriptor, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<std::size_t>(got));
    return text;
}

RecordedRun recordUntilClosed(const std::string& path, rlim_t sizeLimit) {
    int errPipe[2];
    if (pipe(errPipe) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(VALDRUNE_BUILD_DIR) != 0)
            _exit(127);
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (sizeLimit > 0) {
            const rlimit limit{sizeLimit, sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(errPipe[1], 2);
        close(errPipe[0]);
        execl(VALDRUNE_BUILD_DIR "/valdrune", "valdrune", "--record", path.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(errPipe[1]);
    RecordedRun run;
    const std::string window = firstLineOf("timeout 10 xdotool search --sync --pid " +
                                           std::to_string(pid) + " --name '^Valdrune$'");
    if (!window.empty()) {
        pause(500); // a few dozen steps to record
        run.closed = askWindowToClose(std::stoul(window));
    }
    for (int waited = 0; waited < 5000; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        pause(10);
    }
    if (run.status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    run.err = readAll(errPipe[0]);
    close(errPipe[0]);
    return run;
}

std::size_t entriesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder);
         it != std::filesystem::directory_iterator(); ++it)
        ++count;
    return count;
}

TEST(RecordWindow, TheRecordingReplacesTheOlderFileWhenTheWindowCloses) {
    support::TempFolder folder;
    folder.write("run.vdr", "an older recording\n");
    const RecordedRun run = recordUntilClosed(folder / "run.vdr", 0);
    ASSERT_TRUE(run.closed) << "no window titled Valdrune";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(support::readFile(folder / "run.vdr").rfind("valdrune-replay 1\nseed ", 0), 0u);
    EXPECT_EQ(entriesIn(folder.path), 1u);
}

TEST(RecordWindow, AWriteThatFailsKeepsTheOlderFile) {
    support::TempFolder folder;
    folder.write("run.vdr", "an older recording\n");
    // Less than the recording's first four lines.
    const RecordedRun run = recordUntilClosed(folder / "run.vdr", 40);
    ASSERT_TRUE(run.closed) << "no window titled Valdrune";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(support::readFile(folder / "run.vdr"), "an older recording\n");
    EXPECT_NE(run.err.find("valdrune: cannot write " + folder / "run.vdr"), std::string::npos)
        << run.err;
    EXPECT_EQ(entriesIn(folder.path), 1u) << "a temporary file was left behind";
}

} // namespace

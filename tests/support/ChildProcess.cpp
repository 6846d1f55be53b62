/*
 * Runs a program in a forked child and gathers its exit status or signal, its peak memory and both
 * outputs. The argument array and the capture paths are ready before the fork; the child then sets
 * its limits, redirects its streams, changes folder and executes the program, while the parent
 * waits and reads the captured files back.
 */
#include "support/ChildProcess.h"

#include "support/TempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& folder, long fileSizeLimit, long memoryLimit) {
    // The outputs go to files rather than pipes, so a child that writes much never blocks.
    TempFolder capture;
    const std::string outPath = capture / "out", errPath = capture / "err";
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ChildRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        // SIGXFSZ keeps its default action, as the program would find it started from a shell.
        signal(SIGXFSZ, SIG_DFL);
        if (fileSizeLimit != 0) {
            const rlimit limit = {rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
#if !defined(__SANITIZE_ADDRESS__)
        if (memoryLimit != 0) {
            const rlimit limit = {rlim_t(memoryLimit), rlim_t(memoryLimit)};
            setrlimit(RLIMIT_AS, &limit);
        }
#else
        (void)memoryLimit;
#endif
        const int in = open("/dev/null", O_RDONLY);
        // These are regular files, so fileSizeLimit cuts the captured output too.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // chdir comes before execv, so a relative program path is looked up from folder. _exit
        // skips the exit handlers and stdio buffers copied from the parent; status 127 can
        // therefore mean that this setup failed.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0 || (!folder.empty() && chdir(folder.c_str()) != 0))
            _exit(127);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (pid < 0)
        return run;
    int raw = 0;
    rusage usage{};
    // A signal reaching the parent can interrupt the wait, which is then started again.
    while (wait4(pid, &raw, 0, &usage) < 0) {
    }
    if (WIFEXITED(raw))
        run.status = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw))
        run.signal = WTERMSIG(raw);
    run.peakKilobytes = usage.ru_maxrss;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

} // namespace support

#include "ProbeRun.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// The X server the probes draw through: the process named Xvfb or Xorg that serves DISPLAY.
pid_t xServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return -1;
    const std::string number = std::string(display).substr(std::string(display).find(':'));
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        std::getline(comm, command);
        if (command != "Xvfb" && command != "Xorg")
            continue;
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string words((std::istreambuf_iterator<char>(cmdline)), {});
        for (char& c : words)
            if (c == '\0')
                c = ' ';
        if ((words + " ").find(" " + number + " ") != std::string::npos)
            return static_cast<pid_t>(std::stol(name));
    }
    return -1;
}

// A process's CPU seconds so far (user and system), from /proc.
double cpuSecondsOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// Told by the X server when a top-level window of the display is mapped: it selects the root
// window's substructure events on a connection of its own, made before the probe starts.
class MapWatch {
  public:
    MapWatch() : display(XOpenDisplay(nullptr)) {
        if (!display)
            return;
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }
    ~MapWatch() {
        if (display)
            XCloseDisplay(display);
    }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;
    int fd() const { return display ? ConnectionNumber(display) : -1; }
    // Reads what has arrived; true when a window was mapped among it.
    bool mappedSince() {
        bool mapped = false;
        while (display && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            mapped = mapped || event.type == MapNotify;
        }
        return mapped;
    }

  private:
    Display* display;
};

} // namespace

// Starts program with the pipe's write end and args, from the build folder, with one drawing
// thread, silent sound and no standard error, and waits for its report and its end.
// With watchMap it also times the first window the display maps, from the same fork.
ProbeRun runProbe(const char* program, const std::vector<std::string>& args, ServerSample server,
                  bool watchMap) {
    ProbeRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    std::unique_ptr<MapWatch> watch;
    if (watchMap)
        watch = std::make_unique<MapWatch>();
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        if (watch && watch->fd() >= 0)
            close(watch->fd());
        setenv("LP_NUM_THREADS", "1", 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // The library's notes ("Setting vertical sync not supported") would break up the table.
        if (!std::freopen("/dev/null", "w", stderr))
            _exit(127);
        if (chdir(VALDRUNE_BUILD_DIR) != 0)
            _exit(127);
        std::vector<std::string> words = {program, std::to_string(pipeEnds[1])};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (server.seconds > 0) {
        static const pid_t xServer = xServerPid();
        if (xServer > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(server.settle));
            const double start = cpuSecondsOf(xServer);
            std::this_thread::sleep_for(std::chrono::duration<double>(server.seconds));
            run.serverCpu = (cpuSecondsOf(xServer) - start) / server.seconds;
        }
    }
    char chunk[64];
    for (;;) {
        pollfd ends[2] = {{pipeEnds[0], POLLIN, 0}, {watch ? watch->fd() : -1, POLLIN, 0}};
        if (poll(ends, 2, -1) < 0)
            break;
        if (ends[1].revents != 0 && run.mapped == 0 && watch->mappedSince())
            run.mapped = since();
        if (ends[0].revents == 0)
            continue;
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        if (run.report.empty())
            run.seconds = since();
        run.report.append(chunk, std::size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage = {};
    wait4(pid, &status, 0, &usage);
    run.peakKB = usage.ru_maxrss;
    run.ok = !run.report.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

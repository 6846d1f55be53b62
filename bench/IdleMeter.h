#pragma once

// For the idle probes: a thread that waits for the program to settle, measures the whole
// process's CPU time (every thread, the drawing threads included) over a span of wall time,
// writes the CPU seconds per wall second as text to a file descriptor and ends the process.

#include <chrono>
#include <cstdio>
#include <thread>

#include <time.h>
#include <unistd.h>

inline double processCpuSeconds() {
    timespec now = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline void measureIdleThenExit(int fd, double settleSeconds, double seconds) {
    std::thread([=] {
        std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double cpu = processCpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        char text[64];
        const int length = std::snprintf(text, sizeof text, "%.6f\n", cpu / wall);
        const bool written = length > 0 && write(fd, text, std::size_t(length)) == length;
        _exit(written ? 0 : 3);
    }).detach();
}

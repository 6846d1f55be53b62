#pragma once

// For the idle probes: a thread that waits for the program to settle, measures the whole
// process's CPU time (every thread, the drawing threads included) over a span of wall time,
// writes the CPU seconds per wall second as text to a file descriptor and ends the process. Given
// the game's loop counts, it also writes the frames, the frames that ran two steps or more and
// the presents over the same span.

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

// The loop's counters, read from the meter's thread while the loop runs.
struct LoopCounters {
    const long* frames = nullptr;
    const long* multiStepFrames = nullptr;
    const long* presents = nullptr;
};

inline long readCounter(const long* counter) {
    return counter ? __atomic_load_n(counter, __ATOMIC_RELAXED) : 0;
}

inline void measureIdleThenExit(int fd, double settleSeconds, double seconds,
                                LoopCounters counters = {}) {
    std::thread([=] {
        std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
        const double cpuStart = processCpuSeconds();
        const long framesStart = readCounter(counters.frames);
        const long multiStart = readCounter(counters.multiStepFrames);
        const long presentsStart = readCounter(counters.presents);
        const auto wallStart = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double cpu = processCpuSeconds() - cpuStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        char text[128];
        const int length = std::snprintf(text, sizeof text, "%.6f %ld %ld %ld\n", cpu / wall,
                                         readCounter(counters.frames) - framesStart,
                                         readCounter(counters.multiStepFrames) - multiStart,
                                         readCounter(counters.presents) - presentsStart);
        const bool written = length > 0 && write(fd, text, std::size_t(length)) == length;
        _exit(written ? 0 : 3);
    }).detach();
}

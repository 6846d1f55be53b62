#pragma once

// The benchmarks' probes: programs run in fresh processes from the build folder, which report on
// a pipe; what they report, how long that took and their peak memory.

#include <string>
#include <vector>

// One run of a probe program in a fresh process.
struct ProbeRun {
    bool ok = false;
    double seconds = 0;    // from fork until the probe's first byte of report
    double mapped = 0;     // from fork until a window of the display is mapped (0: not watched)
    std::string report;    // what it wrote to the pipe
    long peakKB = 0;       // its peak resident memory
    double serverCpu = -1; // the X server's CPU seconds per wall second while the probe measured
};

// What the X server spends while a probe measures: sampled from the parent over the span the
// probe measures itself (it starts counting settle seconds after it starts).
struct ServerSample {
    double settle = 0;
    double seconds = 0;
};

// Starts program with the pipe's write end and args, from the build folder, with one drawing
// thread, silent sound and no standard error, and waits for its report and its end. With watchMap
// it also times the first window the display maps, from the same fork; with server.seconds, it
// samples the X server's CPU over that span.
ProbeRun runProbe(const char* program, const std::vector<std::string>& args,
                  ServerSample server = {}, bool watchMap = false);

constexpr const char* gameStartProbe = VALDRUNE_BUILD_DIR "/valdrune_bench_startup";
constexpr const char* gameIdleProbe = VALDRUNE_BUILD_DIR "/valdrune_bench_idle";
constexpr const char* bareProbe = VALDRUNE_BUILD_DIR "/valdrune_bench_bare_window";

constexpr const char* bareAudioLinkedProbe = VALDRUNE_BUILD_DIR "/valdrune_bench_bare_audio_linked";

// Idle CPU on the menu and in a room, the game's own loop against the bare program.

#include "BenchSupport.h"
#include "ProbeRun.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double idleSettle = 0.5;
constexpr double idleSpan = 5.0;
constexpr int idlePairs = 15;

// What an idle probe reports: CPU per wall second, then the game's loop counts.
struct IdleReport {
    double cpu = 0;
    long frames = 0;
    long multiStepFrames = 0;
    long presents = 0;
};

IdleReport idleReport(const std::string& text) {
    IdleReport report;
    std::istringstream in(text);
    in >> report.cpu >> report.frames >> report.multiStepFrames >> report.presents;
    return report;
}

// Process CPU per wall second, idle: the game in its own loop (its sound device opened after its
// first frame) against the bare program with the audio library, which has played a sound and is
// paced at 60 frames a second, alternating which goes first.
void idleAgainstBare(benchmark::State& state, const char* place) {
    int pair = 0;
    long frames = 0;
    long multiStepFrames = 0;
    const std::string settle = std::to_string(idleSettle);
    const std::string span = std::to_string(idleSpan);
    const ServerSample server{idleSettle, idleSpan};
    for (auto _ : state) {
        ProbeRun game, bare;
        const std::vector<std::string> gameArgs = {place, settle, span};
        const std::vector<std::string> bareArgs = {"idle", settle, span};
        if (pair++ % 2 == 0) {
            game = runProbe(gameIdleProbe, gameArgs, server);
            bare = runProbe(bareAudioLinkedProbe, bareArgs, server);
        } else {
            bare = runProbe(bareAudioLinkedProbe, bareArgs, server);
            game = runProbe(gameIdleProbe, gameArgs, server);
        }
        if (!game.ok || !bare.ok) {
            state.SkipWithError("an idle probe did not report");
            break;
        }
        const IdleReport gameIdle = idleReport(game.report);
        const IdleReport bareIdle = idleReport(bare.report);
        state.SetIterationTime(gameIdle.cpu);
        state.counters["game_cpu_per_s"] = gameIdle.cpu;
        state.counters["bare_cpu_per_s"] = bareIdle.cpu;
        state.counters["presents_per_s"] = double(gameIdle.presents) / idleSpan;
        recordRatio(state, std::string("idle_") + place, gameIdle.cpu / bareIdle.cpu);
        // Past the first frame the sound device is open: the peak of a game in use.
        recordRatio(state, std::string("memory_idle_") + place,
                    double(game.peakKB) / double(bare.peakKB));
        if (game.serverCpu >= 0 && bare.serverCpu >= 0) {
            recordRatio(state, std::string("idle_with_server_") + place,
                        (gameIdle.cpu + game.serverCpu) / (bareIdle.cpu + bare.serverCpu));
            state.counters["game_server_cpu_per_s"] = game.serverCpu;
            state.counters["bare_server_cpu_per_s"] = bare.serverCpu;
        }
        frames += gameIdle.frames;
        multiStepFrames += gameIdle.multiStepFrames;
        state.counters["two_step_frames_percent"] =
            frames ? 100.0 * double(multiStepFrames) / double(frames) : 0;
    }
}

void BM_IdleCpuMenuAgainstBare(benchmark::State& state) {
    idleAgainstBare(state, "menu");
}
BENCHMARK(BM_IdleCpuMenuAgainstBare)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(idlePairs)
    ->Unit(benchmark::kSecond);

void BM_IdleCpuRoomAgainstBare(benchmark::State& state) {
    idleAgainstBare(state, "room");
}
BENCHMARK(BM_IdleCpuRoomAgainstBare)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(idlePairs)
    ->Unit(benchmark::kSecond);

} // namespace

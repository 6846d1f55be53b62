// Start-up to the first presented frame, against the bare programs, in fresh processes.

#include "BenchSupport.h"
#include "ProbeRun.h"

#include <benchmark/benchmark.h>

namespace {

// Start-up to the first presented frame, the game against the bare window and the bare window
// with the audio library linked, in turns that rotate which goes first; also the time to the
// window mapped and their peak memory. The second bare program tells how much of a gap would be
// loading the audio and codec libraries.
void BM_StartUpAgainstBareWindow(benchmark::State& state) {
    const char* const probes[] = {gameStartProbe, bareProbe, bareAudioLinkedProbe};
    int turn = 0;
    for (auto _ : state) {
        ProbeRun runs[3];
        for (int i = 0; i < 3; ++i) {
            const int probe = (turn + i) % 3;
            runs[probe] = runProbe(probes[probe], {}, {}, true);
        }
        ++turn;
        const ProbeRun& game = runs[0];
        const ProbeRun& bare = runs[1];
        const ProbeRun& linked = runs[2];
        if (!game.ok || !bare.ok || !linked.ok) {
            state.SkipWithError("a probe did not show its first frame");
            break;
        }
        state.SetIterationTime(game.seconds);
        recordRatio(state, "startup", game.seconds / bare.seconds);
        recordRatio(state, "startup_bare_audio_linked", linked.seconds / bare.seconds);
        recordRatio(state, "startup_over_bare_audio_linked", game.seconds / linked.seconds);
        if (game.mapped > 0 && bare.mapped > 0)
            recordRatio(state, "startup_window_mapped", game.mapped / bare.mapped);
        recordRatio(state, "memory", double(game.peakKB) / double(bare.peakKB));
        recordRatio(state, "memory_bare_audio_linked", double(linked.peakKB) / double(bare.peakKB));
        state.counters["bare_ms"] = 1e3 * bare.seconds;
        state.counters["game_ms"] = 1e3 * game.seconds;
    }
}
// The spread of single starts is wide on a shared machine: hundreds of turns.
BENCHMARK(BM_StartUpAgainstBareWindow)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(301)
    ->Unit(benchmark::kMillisecond);

} // namespace

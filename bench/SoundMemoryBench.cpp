// Peak memory once the first sound has played, against the bare program playing one.

#include "BenchSupport.h"
#include "ProbeRun.h"

#include <benchmark/benchmark.h>

namespace {

// Peak memory once the first sound has played: the game's first frame and its first sound (the
// sound module, the device, its eight buffers) against the bare program linked with the audio
// library playing one short sound after its frame, in pairs that alternate which goes first.
void BM_SoundMemoryAgainstBareSound(benchmark::State& state) {
    int pair = 0;
    for (auto _ : state) {
        ProbeRun game, bare;
        if (pair % 2 == 0) {
            game = runProbe(gameStartProbe, {"sound"});
            bare = runProbe(bareAudioLinkedProbe, {"sound"});
        } else {
            bare = runProbe(bareAudioLinkedProbe, {"sound"});
            game = runProbe(gameStartProbe, {"sound"});
        }
        ++pair;
        if (!game.ok || !bare.ok) {
            state.SkipWithError("a probe did not play its sound");
            break;
        }
        state.SetIterationTime(game.seconds);
        recordRatio(state, "memory_after_sound", double(game.peakKB) / double(bare.peakKB));
        state.counters["game_peak_MB"] = double(game.peakKB) / 1024.0;
        state.counters["bare_peak_MB"] = double(bare.peakKB) / 1024.0;
    }
}
BENCHMARK(BM_SoundMemoryAgainstBareSound)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(31)
    ->Unit(benchmark::kMillisecond);

} // namespace

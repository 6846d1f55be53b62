// How a step of play grows with the enemies of the room: a crowd held up behind one enemy that
// strikes the hero, every enemy's timers due, so that each one decides again at every step. Each
// repetition plays a few steps of the crowd and of a baseline crowd of 1,000 from the same start,
// on the process's CPU clock (all threads), and keeps their ratio per enemy: 1 when a step costs
// the same for each enemy however many there are, growing with the crowd when it does not.
//   xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' build/valdrune_bench_crowd

#include "BenchSupport.h"
#include "IdleMeter.h"
#include "app/Game.h"
#include "dungeon/GridRules.h"
#include "play/PlayState.h"
#include "play/Popup.h"
#include "screens/PlayScene.h"
#include "ui/ScriptedControls.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const dataBase = VALDRUNE_BUILD_DIR "/data";
constexpr int baselineEnemies = 1000;
constexpr int stepsPerRepetition = 10;

// Puts the play at the crowd's start: the room, a hero who does not die, no popups, the same rolls.
void startCrowd(PlayState& play, const Room& room) {
    play.rooms.assign(1, room);
    play.room = 0;
    play.placeHero(1, 0, TowardXPlus);
    play.maxHp = 1000000;
    play.setHeroValues(play.maxHp, play.attack, play.defence);
    play.releaseInputLock();
    play.clearPopups();
    std::srand(1);
}

// The CPU seconds of a few steps from the crowd's start.
double stepsOf(PlayState& play, const Room& room) {
    startCrowd(play, room);
    const double start = processCpuSeconds();
    for (int step = 0; step < stepsPerRepetition; ++step)
        play.update();
    return processCpuSeconds() - start;
}

PlayScene& scene() {
    static const std::unique_ptr<PlayScene> made(newPlaySceneOrExit());
    return *made;
}

void BM_CrowdStep(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    PlayState& play = scene().playState;
    const Room crowd = heldUpCrowd(enemies);
    const Room baseline = heldUpCrowd(baselineEnemies);
    char figure[64];
    std::snprintf(figure, sizeof figure, "per_enemy_%d_vs_%d", enemies, baselineEnemies);
    int pair = 0;
    for (auto _ : state) {
        const auto [crowdSeconds, baselineSeconds] = measurePair(
            pair++, [&] { return stepsOf(play, crowd); }, [&] { return stepsOf(play, baseline); });
        state.SetIterationTime(crowdSeconds / stepsPerRepetition);
        recordRatio(state, figure, (crowdSeconds / enemies) / (baselineSeconds / baselineEnemies));
    }
}
BENCHMARK(BM_CrowdStep)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!startBenchGame(dataBase))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    printPairedRatios();
    benchmark::Shutdown();
    return 0;
}

// One step of play in the busiest room to play, every enemy due, with scripted and with real
// controls.

#include "BenchRooms.h"

#include "app/Game.h"
#include "ui/Controls.h"
#include "ui/ScriptedControls.h"

#include <benchmark/benchmark.h>

namespace {

// Every enemy's timers are due, so each one moves, turns or attacks in the measured step. Before
// each step the whole play is put back as it started (rooms, hero, popups, random rolls), outside
// the measurement.
void playStateUpdateAllEnemiesActive(benchmark::State& state, Controls* controls) {
    Game& game = Game::instance();
    Controls* scripted = game.controls;
    game.controls = controls;
    PlayState& play = busyScene().playState;
    PlayStart start = busyStart();
    for (Enemy& enemy : start.rooms[start.room].enemies)
        enemy.moveTimer = enemy.attackTimer = 100.f;
    start.hp = start.maxHp = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        start.restore(play);
        state.ResumeTiming();
        // As the loop does it: the controls are told of the step, then the step runs.
        game.controls->nextStep();
        play.update();
    }
    busyStart().restore(play);
    state.counters["enemies"] = double(start.rooms[start.room].enemies.size());
    state.counters["room"] = play.room;
    game.controls = scripted;
}

void BM_PlayStateUpdateAllEnemiesActive(benchmark::State& state) {
    ScriptedControls scripted;
    playStateUpdateAllEnemiesActive(state, &scripted);
}
BENCHMARK(BM_PlayStateUpdateAllEnemiesActive)->MeasureProcessCPUTime();

// The same step with the real controls: the keyboard read from the X server (no key held) and
// the joystick.
void BM_PlayStateUpdateRealControls(benchmark::State& state) {
    Mixed real;
    playStateUpdateAllEnemiesActive(state, &real);
}
BENCHMARK(BM_PlayStateUpdateRealControls)->MeasureProcessCPUTime();

} // namespace

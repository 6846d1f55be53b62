// `--replay --verify` as a player runs it, the whole command, against the same steps alone.

#include "BenchSupport.h"
#include "IdleMeter.h"

#include "app/Game.h"
#include "app/Launch.h"
#include "screens/MenuScene.h"
#include "ui/ScriptedControls.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// A committed recording: 14 rooms' worth of a won game.
const char* const replayFile = VALDRUNE_SOURCE_DIR "/tests/replays/won-seed-2.vdr";

// The whole command as a player runs it: `valdrune --replay FILE --verify` in a fresh process
// from the build folder, with no display (it needs none) and its outputs dropped. Its CPU seconds,
// every thread, user and system, from wait4; -1 when it does not verify.
double commandCpu() {
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("DISPLAY");
        if (chdir(VALDRUNE_BUILD_DIR) != 0 || !std::freopen("/dev/null", "w", stdout) ||
            !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        execl(VALDRUNE_BUILD_DIR "/valdrune", "valdrune", "--replay", replayFile, "--verify",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval& time) {
        return double(time.tv_sec) + double(time.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The recording's steps alone, in this process: from a fresh menu with its seed, Game::advance
// with no loop around it. The CPU seconds of every thread, or -1 when the replay does not verify.
double logicCpu(long& steps) {
    Game& game = Game::instance();
    double cpu = -1;
    {
        Launch launch;
        const char* const argv[] = {"valdrune", "--replay", replayFile, "--verify"};
        if (!launch.prepare(4, argv))
            return -1;
        std::srand(launch.seed);
        auto* menu = new MenuScene;
        if (!menu->init()) {
            delete menu;
            return -1;
        }
        game.switchScene(menu);
        game.quit = false;
        if (!game.window->isOpen())
            game.createWindow();
        launch.start(game);
        const double start = processCpuSeconds();
        steps = 0;
        while (!game.quit)
            steps += game.advance(game.step * static_cast<float>(game.unpacedSteps));
        cpu = processCpuSeconds() - start;
        // The outcome lines would break up the table.
        std::streambuf* out = std::cout.rdbuf(nullptr);
        const int status = launch.finish(game);
        std::cout.clear();
        std::cout.rdbuf(out);
        if (status != 0)
            cpu = -1;
    }
    delete game.controls;
    game.controls = new ScriptedControls;
    game.unpaced = false;
    game.quit = false;
    game.fullscreen = false;
    if (!game.window->isOpen())
        game.createWindow();
    return cpu;
}

// `--replay --verify` as a player runs it (the whole command, its start included) against the
// logic alone, in pairs that alternate.
void BM_VerifyAgainstLogic(benchmark::State& state) {
    int pair = 0;
    long steps = 0;
    for (auto _ : state) {
        const auto [loop, logic] = measurePair(
            pair++, [&] { return commandCpu(); }, [&] { return logicCpu(steps); });
        if (loop < 0 || logic < 0 || steps == 0) {
            state.SkipWithError("the replay does not verify");
            break;
        }
        state.SetIterationTime(loop);
        state.counters["loop_ms_per_1000_steps"] = 1e6 * loop / double(steps);
        state.counters["logic_ms_per_1000_steps"] = 1e6 * logic / double(steps);
        recordRatio(state, "verify", loop / logic);
    }
}
BENCHMARK(BM_VerifyAgainstLogic)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

} // namespace

/*
 * Starts the game for a benchmark program and turns timed runs into ratios against a baseline. A
 * benchmark times its two sides through measurePair or measureFramesInTurn, divides the results
 * and hands the quotient to recordRatio. That files it by figure name in the map pairedRatios
 * owns, which printPairedRatios reads after the benchmarks have run. startBenchGame must succeed
 * before newPlaySceneOrExit is called.
 */
#include "BenchSupport.h"

#include "IdleMeter.h"

#include "app/Game.h"
#include "dungeon/EnemyKinds.h"
#include "dungeon/GridRules.h"
#include "screens/PlayScene.h"
#include "ui/ScriptedControls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

bool startBenchGame(const char* dataBase) {
    Game& game = Game::instance();
    game.stream.setBaseName(dataBase);
    if (!game.init()) {
        std::fprintf(stderr, "the game does not start on %s\n", dataBase);
        return false;
    }
    // Game holds its controls by raw pointer, so the old object is deleted before the scripted one
    // takes its place.
    delete game.controls;
    game.controls = new ScriptedControls;
    return true;
}

PlayScene* newPlaySceneOrExit() {
    auto* scene = new PlayScene;
    if (!scene->init()) {
        std::fprintf(stderr, "cannot start a game on %s\n",
                     Game::instance().stream.baseName.c_str());
        std::exit(1);
    }
    return scene;
}

// enemies must be at least 1, because enemies - 1 becomes an unsigned count. For 4000, 3999 copies
// wait at x 3 and the striker at x 2 comes last.
Room heldUpCrowd(int enemies) {
    Room room;
    Enemy enemy;
    const EnemyStats stats = EnemyStats::forType(0);
    enemy.hp = stats.hp;
    enemy.attack = stats.attack;
    enemy.defence = stats.defence;
    enemy.xp = stats.xp;
    enemy.dropType = noDrop;
    enemy.dir = TowardXMinus;
    enemy.moveTimer = enemy.attackTimer = 100.f;
    enemy.x = 3;
    room.enemies.assign(static_cast<std::size_t>(enemies - 1), enemy);
    enemy.x = 2;
    room.enemies.push_back(enemy);
    return room;
}

// Sorts its own copy, so the caller's order stays. {3, 1, 2, 10} has middle 2 and gives (2 + 3) /
// 2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::pair<double, double> measurePair(int pair, const std::function<double()>& measured,
                                      const std::function<double()>& baseline) {
    double first = 0, second = 0;
    if (pair % 2 == 0) {
        first = measured();
        second = baseline();
    } else {
        second = baseline();
        first = measured();
    }
    return {first, second};
}

double processCpuOf(const std::function<void()>& work) {
    const double start = processCpuSeconds();
    work();
    return processCpuSeconds() - start;
}

std::pair<double, double> measureFramesInTurn(int pair, int frames,
                                              const std::function<double(int)>& measured,
                                              const std::function<double(int)>& baseline) {
    double measuredSum = 0, baselineSum = 0;
    for (int frame = 0; frame < frames; ++frame) {
        // Adding pair shifts the alternation: frame 0 runs measured first in pair 0 and baseline
        // first in pair 1, so an odd frame count favours neither side across pairs.
        const auto [first, second] = measurePair(
            pair + frame, [&] { return measured(frame); }, [&] { return baseline(frame); });
        measuredSum += first;
        baselineSum += second;
    }
    return {measuredSum, baselineSum};
}

std::map<std::string, std::vector<double>>& pairedRatios() {
    // Lives until the program ends, so ratios recorded under one name accumulate across calls of a
    // benchmark function.
    static std::map<std::string, std::vector<double>> ratios;
    return ratios;
}

void recordRatio(benchmark::State& state, const std::string& figure, double ratio) {
    std::vector<double>& ratios = pairedRatios()[figure];
    ratios.push_back(ratio);
    state.counters[figure + "_median"] = median(ratios);
    state.counters[figure + "_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters[figure + "_max"] = *std::max_element(ratios.begin(), ratios.end());
}

void printPairedRatios() {
    for (const auto& [figure, ratios] : pairedRatios()) {
        if (ratios.empty())
            continue;
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        // The middle half of the pairs, by the nearest rank.
        std::vector<double> sorted = ratios;
        std::sort(sorted.begin(), sorted.end());
        // Integer division rounds the low rank down and the high rank up: 15 ratios give indexes
        // 14 / 4 = 3 and 45 / 4 = 11.
        const double lowQuarter = sorted[(sorted.size() - 1) / 4];
        const double highQuarter = sorted[(3 * (sorted.size() - 1) + 3) / 4];
        std::printf("%s: ratio %.3f median, %.3f to %.3f over %zu pairs (middle half %.3f to "
                    "%.3f)\n",
                    figure.c_str(), median(ratios), *low, *high, ratios.size(), lowQuarter,
                    highQuarter);
    }
}

// The dungeon checker on files built to make it crawl, against the shipped dungeon in the same
// run: 20 keys in one room, 20,000 links in one room, a search that explodes into its cap, and
// nearly 350,000 enemies in one room, all within the loader's size limit.
//   build/valdrune_check_bench
// After the table it prints each figure as a ratio to the shipped dungeon's.

#include "checks/DungeonCheck.h"
#include "dungeon/DungeonLimits.h"
#include "dungeon/Room.h"
#include "support/DungeonJson.h"
#include "support/SearchDungeons.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using support::at;
using support::dungeon;
using support::JsonObject;
using support::object;
using support::room;

std::string shipped() {
    std::ifstream file(VALDRUNE_SOURCE_DIR "/assets/dungeon.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// 20 keys and 20,000 links spread over the cells and edges of one room.
std::string keysAndLinks(int count) {
    std::vector<JsonObject> objects = {object(6, 6, ObjectType::Goal)};
    for (int i = 0; i < 20; ++i)
        objects.push_back(object(i % 7, i / 7, ObjectType::Key));
    std::vector<JsonObject> links;
    for (int i = 0; i < count; ++i)
        links.push_back(
            at(i % 7, i / 7 % 7)
                .with("dir", i / 49 % 4)
                .with("target", JsonObject().with("x", i * 3 % 7).with("y", i * 5 % 7)));
    return dungeon({room(7, 7).with("objects", objects).with("links", links)});
}

// One room holding the goal and as many enemies of no fields at all as the size limit allows.
std::string enemyCrowd() {
    JsonObject hall = JsonObject().with("objects", {object(5, 5, ObjectType::Goal)});
    const std::size_t one = dungeon({JsonObject(hall).with("enemies", {JsonObject()})}).size();
    // Each further enemy adds ",{}".
    hall.with("enemies", std::vector<JsonObject>(1 + (dungeonSizeLimit - one) / 3));
    return dungeon({hall});
}

void check(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        DungeonReport report = checkDungeon(text);
        benchmark::DoNotOptimize(report);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_CheckShippedDungeon(benchmark::State& state) {
    check(state, shipped());
}
void BM_CheckTwentyKeysInOneRoom(benchmark::State& state) {
    check(state, support::hubWithDoors(20, 1));
}
void BM_CheckTwentyKeysAndTwentyThousandLinks(benchmark::State& state) {
    check(state, keysAndLinks(20000));
}
void BM_CheckSearchStoppedAtItsCap(benchmark::State& state) {
    check(state, support::hubWithDoors(28, 28));
}
void BM_CheckEnemyCrowd(benchmark::State& state) {
    check(state, enemyCrowd());
}

BENCHMARK(BM_CheckShippedDungeon)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTwentyKeysInOneRoom)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTwentyKeysAndTwentyThousandLinks)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckSearchStoppedAtItsCap)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckEnemyCrowd)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The console table, keeping each benchmark's CPU time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            seconds[run.benchmark_name()] = run.GetAdjustedCPUTime() / 1e3; // reported in ms
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.seconds.find("BM_CheckShippedDungeon/process_time");
    if (base == reporter.seconds.end() || base->second <= 0)
        return 0;
    for (const auto& [name, time] : reporter.seconds)
        std::printf("%s: %.1f ms, %.2f times the shipped dungeon's %.3f ms\n", name.c_str(),
                    time * 1e3, time / base->second, base->second * 1e3);
    benchmark::Shutdown();
    return 0;
}

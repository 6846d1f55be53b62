// The dungeon checker on files built to make it crawl, against the shipped dungeon in the same
// run: 20 keys in one room, 20,000 links in one room, a search that explodes into its cap, and
// 340,000 enemies in one room, all within the loader's size limit.
//   build/valdrune_check_bench
// After the table it prints each figure as a ratio to the shipped dungeon's.

#include "dungeon/DungeonCheck.h"
#include "dungeon/DungeonLimits.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

std::string shipped() {
    std::ifstream file(VALDRUNE_SOURCE_DIR "/assets/dungeon.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string keysAndDoors(int keys, int doors) {
    std::string objects = R"({"x":3,"y":3,"type":10})";
    for (int i = 0; i < keys; ++i)
        objects +=
            ",{\"x\":" + std::to_string(i % 7) + ",\"y\":" + std::to_string(i / 7) + ",\"type\":0}";
    std::string links;
    std::string rooms;
    for (int i = 0; i < doors; ++i) {
        const int side = i / 7;
        const int along = i % 7;
        const int x = side == 0 ? 6 : side == 1 ? along : side == 2 ? 0 : along;
        const int y = side == 0 ? along : side == 1 ? 6 : side == 2 ? along : 0;
        const int dir = side == 0 ? 2 : side == 1 ? 1 : side == 2 ? 3 : 0;
        links += std::string(i ? "," : "") + "{\"x\":" + std::to_string(x) +
                 ",\"y\":" + std::to_string(y) + ",\"dir\":" + std::to_string(dir) +
                 ",\"type\":4,\"target\":{\"room\":" + std::to_string(i + 1) + "}}";
        rooms += R"(,{"w":1,"h":1,"links":[{"dir":3,"type":3,"target":{"x":3,"y":3}}]})";
    }
    return R"({"rooms":[{"w":7,"h":7,"objects":[)" + objects + R"(],"links":[)" + links + "]}" +
           rooms + "]}";
}

// 20 keys and 20,000 links spread over the cells and edges of one room.
std::string keysAndLinks(int count) {
    std::string objects = R"({"x":6,"y":6,"type":10})";
    for (int i = 0; i < 20; ++i)
        objects +=
            ",{\"x\":" + std::to_string(i % 7) + ",\"y\":" + std::to_string(i / 7) + ",\"type\":0}";
    std::string links;
    for (int i = 0; i < count; ++i)
        links += std::string(i ? "," : "") + "{\"x\":" + std::to_string(i % 7) +
                 ",\"y\":" + std::to_string(i / 7 % 7) + ",\"dir\":" + std::to_string(i / 49 % 4) +
                 ",\"target\":{\"x\":" + std::to_string(i * 3 % 7) +
                 ",\"y\":" + std::to_string(i * 5 % 7) + "}}";
    return R"({"rooms":[{"w":7,"h":7,"objects":[)" + objects + R"(],"links":[)" + links + "]}]}";
}

std::string enemyCrowd() {
    std::string text = R"({"rooms":[{"objects":[{"x":5,"y":5,"type":10}],"enemies":[{})";
    while (text.size() + 8 < dungeonSizeLimit)
        text += ",{}";
    return text + "]}]}";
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
    check(state, keysAndDoors(20, 1));
}
void BM_CheckTwentyKeysAndTwentyThousandLinks(benchmark::State& state) {
    check(state, keysAndLinks(20000));
}
void BM_CheckSearchStoppedAtItsCap(benchmark::State& state) {
    check(state, keysAndDoors(28, 28));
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

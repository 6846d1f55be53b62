// Opening the pack's dungeon and reading it into rooms.

#include "BenchRooms.h"

#include "data/DStream.h"
#include "dungeon/DungeonFile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_OpenAndLoadDungeonFromPack(benchmark::State& state) {
    DStream stream(benchDataBase);
    std::vector<Room> rooms;
    for (auto _ : state) {
        // Emptied on each pass, inside the timed loop, so the rooms counter below shows one load's
        // rooms and not the sum over iterations.
        rooms.clear();
        if (!loadRooms(stream, rooms))
            state.SkipWithError("loadRooms failed");
        benchmark::DoNotOptimize(rooms.data());
    }
    state.counters["rooms"] = double(rooms.size());
}
// CPU time is taken for the whole process, counting every thread.
BENCHMARK(BM_OpenAndLoadDungeonFromPack)->MeasureProcessCPUTime();

} // namespace

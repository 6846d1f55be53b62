// Benchmarks on the shipped data. Run under a display (a window is needed for textures and the
// frame figures):
//   scripts/own-display.sh build/valdrune_bench
// After the table it prints every figure measured against its baseline as a ratio with its
// spread: the play frame, idle CPU on the menu and in a room, start-up and peak memory.

#include "BenchRooms.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

// The room frames, one benchmark per room of the shipped dungeon, registered at run time.
void registerRoomFrames();

namespace {

// The console table; colours only on a terminal, so the table pastes cleanly into a file.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    TableReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!startBenchGame(benchDataBase))
        return 1;

    registerRoomFrames();
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printPairedRatios();
    benchmark::Shutdown();
    return 0;
}

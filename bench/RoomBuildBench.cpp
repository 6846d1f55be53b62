// Building the busiest room to draw, with a full inventory row.

#include "BenchRooms.h"

#include "dungeon/RoomDrawing.h"

#include <benchmark/benchmark.h>

#include <SFML/Graphics/VertexArray.hpp>

namespace {

void BM_RoomBuildWithInventoryRow(benchmark::State& state) {
    const std::vector<Room> rooms = shippedRooms();
    const int index = busiestToDraw(rooms);
    // A copy, since the shipped rooms are const and the hero has to be placed in it before
    // building.
    Room room = rooms[index];
    room.heroX = room.heroY = 3;
    room.heroDir = 1;
    const std::vector<RoomObject> inventory = fullInventory();
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    for (auto _ : state) {
        // Clearing keeps the memory the arrays already hold, so later passes time the building
        // rather than the allocation.
        roomLayer.clear();
        figureLayer.clear();
        room.build(roomLayer, figureLayer);
        addInventoryRow(roomLayer, inventory);
        benchmark::DoNotOptimize(roomLayer.getVertexCount());
    }
    // The layers still hold the last pass alone, four vertices to a quad: 400 vertices count as
    // 100 quads.
    state.counters["quads"] = double(roomLayer.getVertexCount() + figureLayer.getVertexCount()) / 4;
    state.counters["room"] = index;
}
BENCHMARK(BM_RoomBuildWithInventoryRow)->MeasureProcessCPUTime();

} // namespace

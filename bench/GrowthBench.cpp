// How a step of play and a drawn frame grow with what the dungeon holds: the enemies of the room
// (a crowd held up behind one that strikes the hero, every enemy's timers due), the objects lying
// in it, the rooms of the dungeon and the links of the room. Each repetition plays a few steps
// and draws a few frames of a size and of the smallest size from the same start, alternating
// which goes first, on the process's CPU clock (all threads), and keeps the ratio of their costs.
//   xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' build/valdrune_bench_growth

#include "BenchSupport.h"
#include "IdleMeter.h"

#include "app/Game.h"
#include "dungeon/GridRules.h"
#include "play/PlayState.h"
#include "screens/PlayScene.h"
#include "ui/Canvas.h"
#include "ui/ScriptedControls.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const dataBase = VALDRUNE_BUILD_DIR "/data";
constexpr int smallest = 10;
constexpr int stepsPerRepetition = 10;
constexpr int framesPerRepetition = 10;

// What grows, each in a dungeon of its own.
enum class Growing { Enemies, Objects, Rooms, Links };

const char* nameOf(Growing what) {
    switch (what) {
    case Growing::Enemies:
        return "enemies";
    case Growing::Objects:
        return "objects";
    case Growing::Rooms:
        return "rooms";
    case Growing::Links:
        return "links";
    }
    return "";
}

// The cells of the bottom rows, away from the hero and the enemies, taken in turn.
void cellFor(int n, int& x, int& y) {
    const int cells = roomSize * (roomSize - 2);
    x = (n % cells) % roomSize;
    y = 2 + (n % cells) / roomSize;
}

// The hero stands on (1, 0) before a crowd held up behind one enemy that strikes it (heldUpCrowd),
// or a single such enemy when the crowd is not what grows.
std::vector<Room> dungeonOf(Growing what, int size) {
    std::vector<Room> rooms(1, heldUpCrowd(what == Growing::Enemies ? size : 1));
    Room& first = rooms.front();
    if (what == Growing::Objects)
        for (int n = 0; n < size; ++n) {
            RoomObject object;
            cellFor(n, object.x, object.y);
            object.type = ObjectType::HealingPotion;
            object.mod = 1;
            first.addObject(object);
        }
    if (what == Growing::Links)
        for (int n = 0; n < size; ++n) {
            RoomLink link;
            cellFor(n, link.x, link.y);
            link.dir = TowardYPlus;
            link.targetRoom = 0;
            link.targetX = link.x;
            link.targetY = link.y;
            first.links.push_back(link);
        }
    if (what == Growing::Rooms)
        rooms.resize(static_cast<std::size_t>(size), heldUpCrowd(1));
    return rooms;
}

// Puts the play at the dungeon's start: the hero in room 0, unable to die, no popups, the same
// rolls to come, the layers built.
void startPlay(PlayState& play, const std::vector<Room>& rooms) {
    play.rooms = rooms;
    play.maxHp = 1000000;
    play.setHeroValues(play.maxHp, play.attack, play.defence);
    play.releaseInputLock();
    std::srand(1);
    play.showRoom(0, 1, 0, TowardXPlus);
}

PlayScene& scene() {
    static const std::unique_ptr<PlayScene> made(newPlaySceneOrExit());
    return *made;
}

// The CPU seconds of a few steps from the dungeon's start.
double stepsOf(PlayState& play, const std::vector<Room>& rooms) {
    startPlay(play, rooms);
    const double start = processCpuSeconds();
    for (int step = 0; step < stepsPerRepetition; ++step)
        play.update();
    return processCpuSeconds() - start;
}

// The CPU seconds of a few frames of the dungeon's start as the loop draws them.
double framesOf(PlayState& play, const std::vector<Room>& rooms) {
    startPlay(play, rooms);
    sf::RenderWindow& window = *Game::instance().window;
    Canvas canvas(window);
    const double start = processCpuSeconds();
    for (int frame = 0; frame < framesPerRepetition; ++frame) {
        window.clear(sf::Color::Black);
        play.draw(canvas);
        window.display();
    }
    return processCpuSeconds() - start;
}

using Measure = double (*)(PlayState&, const std::vector<Room>&);

void growth(benchmark::State& state, Growing what, Measure measure, const char* kind) {
    const int size = static_cast<int>(state.range(0));
    PlayState& play = scene().playState;
    const std::vector<Room> grown = dungeonOf(what, size);
    const std::vector<Room> base = dungeonOf(what, smallest);
    char figure[64];
    std::snprintf(figure, sizeof figure, "%s_%s_%d_vs_%d", kind, nameOf(what), size, smallest);
    int pair = 0;
    for (auto _ : state) {
        const auto [grownSeconds, baseSeconds] = measurePair(
            pair++, [&] { return measure(play, grown); }, [&] { return measure(play, base); });
        state.SetIterationTime(grownSeconds / stepsPerRepetition);
        recordRatio(state, figure, grownSeconds / baseSeconds);
    }
    // The quads the grown dungeon's start draws.
    startPlay(play, grown);
    state.counters["quads"] =
        double(play.roomLayer.getVertexCount() + play.figureLayer.getVertexCount()) / 4;
}

void BM_StepGrowth(benchmark::State& state, Growing what) {
    growth(state, what, stepsOf, "step");
}

void BM_FrameGrowth(benchmark::State& state, Growing what) {
    growth(state, what, framesOf, "frame");
}

void registerCurves() {
    for (Growing what : {Growing::Enemies, Growing::Objects, Growing::Rooms, Growing::Links}) {
        const std::string name = nameOf(what);
        benchmark::RegisterBenchmark(("BM_StepGrowth/" + name).c_str(), BM_StepGrowth, what)
            ->RangeMultiplier(10)
            ->Range(smallest, 100000)
            ->UseManualTime()
            ->Iterations(15)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_FrameGrowth/" + name).c_str(), BM_FrameGrowth, what)
            ->RangeMultiplier(10)
            ->Range(smallest, 10000)
            ->UseManualTime()
            ->Iterations(15)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!startBenchGame(dataBase))
        return 1;
    registerCurves();
    benchmark::RunSpecifiedBenchmarks();
    printPairedRatios();
    benchmark::Shutdown();
    return 0;
}

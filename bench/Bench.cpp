// Benchmarks on the shipped data. Run under a display (a window is needed for textures and the
// frame figures):
//   xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' build/valdrune_bench
// After the table it prints the frame and the start-up against their baselines as ratios.

#include "app/Game.h"
#include "data/DStream.h"
#include "dungeon/Room.h"
#include "play/PlayState.h"
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"
#include "ui/ScriptedControls.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const dataBase = VALDRUNE_BUILD_DIR "/data";

std::vector<Room> shippedRooms() {
    DStream stream(dataBase);
    std::vector<Room> rooms;
    if (!loadRooms(stream, rooms) || rooms.empty()) {
        std::fprintf(stderr, "cannot load the shipped dungeon from %s\n", dataBase);
        std::exit(1);
    }
    return rooms;
}

std::size_t quadsOf(const Room& room) {
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    room.build(roomLayer, figureLayer);
    return (roomLayer.getVertexCount() + figureLayer.getVertexCount()) / 4;
}

// The busiest room to draw: the most quads; among equals, the most enemies.
int busiestToDraw(const std::vector<Room>& rooms) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(rooms.size()); ++i) {
        const std::size_t quads = quadsOf(rooms[i]);
        const std::size_t bestQuads = quadsOf(rooms[best]);
        if (quads > bestQuads ||
            (quads == bestQuads && rooms[i].enemies.size() > rooms[best].enemies.size()))
            best = i;
    }
    return best;
}

// The busiest room to play: the most enemies; among equals, the most quads.
int busiestToPlay(const std::vector<Room>& rooms) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(rooms.size()); ++i) {
        const std::size_t enemies = rooms[i].enemies.size();
        const std::size_t bestEnemies = rooms[best].enemies.size();
        if (enemies > bestEnemies ||
            (enemies == bestEnemies && quadsOf(rooms[i]) > quadsOf(rooms[best])))
            best = i;
    }
    return best;
}

// A full inventory: eight objects, one of each kind that can be carried.
std::vector<RoomObject> fullInventory() {
    std::vector<RoomObject> inventory;
    for (int type : {6, 0, 1, 2, 3, 4, 5, 9})
        inventory.push_back({0, 0, type, 1});
    return inventory;
}

// The first floor cell of the room with nothing on it, as far from (fromX, fromY) as possible.
void freeCellFarFrom(const Room& room, int fromX, int fromY, int& x, int& y) {
    int bestDistance = -1;
    for (int row = 0; row < roomSize; ++row)
        for (int column = 0; column < roomSize; ++column) {
            const int distance = std::abs(column - fromX) + std::abs(row - fromY);
            if (isFreeCell(room, column, row) && room.objectAt[row * roomSize + column] < 0 &&
                distance > bestDistance) {
                bestDistance = distance;
                x = column;
                y = row;
            }
        }
}

// A play scene past its intro with the hero in the busiest room to play, far from its first
// enemy; built once, after the Game.
PlayScene& busyScene() {
    static std::unique_ptr<PlayScene> scene;
    if (!scene) {
        scene = std::make_unique<PlayScene>();
        if (!scene->init()) {
            std::fprintf(stderr, "cannot start a game on the shipped data\n");
            std::exit(1);
        }
        PlayState& play = scene->playState;
        play.room = busiestToPlay(play.rooms);
        const Room& room = play.rooms[play.room];
        const Enemy* first = room.enemies.empty() ? nullptr : &room.enemies.front();
        freeCellFarFrom(room, first ? first->x : 0, first ? first->y : 0, play.x, play.y);
        play.inventory = fullInventory();
        play.inputLock = false;
        play.storeHero();
        play.refreshStatus();
        play.redraw();
    }
    return *scene;
}

void BM_RoomBuildWithInventoryRow(benchmark::State& state) {
    const std::vector<Room> rooms = shippedRooms();
    const int index = busiestToDraw(rooms);
    Room room = rooms[index];
    room.heroX = room.heroY = 3;
    room.heroDir = 1;
    const std::vector<RoomObject> inventory = fullInventory();
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    for (auto _ : state) {
        roomLayer.clear();
        figureLayer.clear();
        room.build(roomLayer, figureLayer);
        addInventoryRow(roomLayer, inventory);
        benchmark::DoNotOptimize(roomLayer.getVertexCount());
    }
    state.counters["quads"] = double(roomLayer.getVertexCount() + figureLayer.getVertexCount()) / 4;
    state.counters["room"] = index;
}
BENCHMARK(BM_RoomBuildWithInventoryRow);

// Every enemy's timers are due, so each one moves, turns or attacks in the measured step; the
// room, the hero and the timers are put back between steps outside the measurement.
void BM_PlayStateUpdateAllEnemiesActive(benchmark::State& state) {
    PlayState& play = busyScene().playState;
    Room& room = play.rooms[play.room];
    std::vector<Enemy> start = room.enemies;
    for (Enemy& enemy : start)
        enemy.moveTimer = enemy.attackTimer = 100.f;
    const int heroX = play.x;
    const int heroY = play.y;
    for (auto _ : state) {
        state.PauseTiming();
        room.enemies = start;
        play.x = heroX;
        play.y = heroY;
        play.hp = play.maxHp = 1000;
        play.storeHero();
        state.ResumeTiming();
        play.update();
    }
    state.counters["enemies"] = double(start.size());
    state.counters["room"] = play.room;
}
BENCHMARK(BM_PlayStateUpdateAllEnemiesActive);

void BM_OpenAndLoadDungeonFromPack(benchmark::State& state) {
    DStream stream(dataBase);
    std::vector<Room> rooms;
    for (auto _ : state) {
        rooms.clear();
        if (!loadRooms(stream, rooms))
            state.SkipWithError("loadRooms failed");
        benchmark::DoNotOptimize(rooms.data());
    }
    state.counters["rooms"] = double(rooms.size());
}
BENCHMARK(BM_OpenAndLoadDungeonFromPack);

std::size_t textQuads(const BMPText* text) {
    return text ? text->vertices.getVertexCount() / 4 : 0;
}

void present(sf::RenderWindow& window) {
    window.display();
}

// One play-screen frame as the main loop draws it: clear, the play state, display.
void BM_PlayFrame(benchmark::State& state) {
    PlayState& play = busyScene().playState;
    sf::RenderWindow& window = Game::instance().window;
    std::size_t quads = (play.roomLayer.getVertexCount() + play.figureLayer.getVertexCount()) / 4;
    for (const BMPText* text : play.statusTexts)
        quads += textQuads(text);
    quads += textQuads(play.messageText);
    for (auto _ : state) {
        window.clear(sf::Color::Black);
        play.draw(window);
        present(window);
    }
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_PlayFrame);

// The same quads in two vertex arrays with the sprite sheet and nothing else.
void BM_BaselineFrameTwoArrays(benchmark::State& state) {
    PlayState& play = busyScene().playState;
    sf::RenderWindow& window = Game::instance().window;
    sf::VertexArray first = play.roomLayer;
    sf::VertexArray second = play.figureLayer;
    const auto appendText = [&second](const BMPText* text) {
        if (!text)
            return;
        for (std::size_t i = 0; i < text->vertices.getVertexCount(); ++i)
            second.append(text->vertices[i]);
    };
    for (const BMPText* text : play.statusTexts)
        appendText(text);
    appendText(play.messageText);
    const sf::RenderStates states(&play.sprites);
    for (auto _ : state) {
        window.clear(sf::Color::Black);
        window.draw(first, states);
        window.draw(second, states);
        present(window);
    }
    state.counters["quads"] = double(first.getVertexCount() + second.getVertexCount()) / 4;
}
BENCHMARK(BM_BaselineFrameTwoArrays);

// Seconds from starting the program until it reports its first frame displayed.
double secondsToFirstFrame(const char* program) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        if (chdir(VALDRUNE_BUILD_DIR) != 0)
            _exit(127);
        const std::string fd = std::to_string(pipeEnds[1]);
        execl(program, program, fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char done = 0;
    const bool reported = read(pipeEnds[0], &done, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

void measureStart(benchmark::State& state, const char* program) {
    for (auto _ : state) {
        const double seconds = secondsToFirstFrame(program);
        if (seconds < 0) {
            state.SkipWithError("the program did not show its first frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    measureStart(state, VALDRUNE_BUILD_DIR "/valdrune_bench_startup");
}
BENCHMARK(BM_StartUpToFirstMenuFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void BM_StartUpBareWindow(benchmark::State& state) {
    measureStart(state, VALDRUNE_BUILD_DIR "/valdrune_bench_bare_window");
}
BENCHMARK(BM_StartUpBareWindow)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The console table, keeping each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, so the table pastes cleanly into a file.
    RatioReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred)
                seconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    void printRatio(const std::string& measured, const std::string& baseline) {
        const auto a = seconds.find(measured);
        const auto b = seconds.find(baseline);
        if (a == seconds.end() || b == seconds.end() || b->second <= 0)
            return;
        std::printf("%s: %.3f ms, %s: %.3f ms, ratio %.2f\n", measured.c_str(), a->second * 1e3,
                    baseline.c_str(), b->second * 1e3, a->second / b->second);
    }

    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Game& game = Game::instance();
    game.stream.setBaseName(dataBase);
    if (!game.init()) {
        std::fprintf(stderr, "the game does not start on %s\n", dataBase);
        return 1;
    }
    delete game.controls;
    game.controls = new ScriptedControls;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("BM_PlayFrame", "BM_BaselineFrameTwoArrays");
    reporter.printRatio("BM_StartUpToFirstMenuFrame/iterations:20/manual_time",
                        "BM_StartUpBareWindow/iterations:20/manual_time");
    benchmark::Shutdown();
    return 0;
}

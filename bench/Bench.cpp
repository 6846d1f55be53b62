// Benchmarks on the shipped data. Run under a display (a window is needed for textures and the
// frame figures):
//   scripts/own-display.sh build/valdrune_bench
// After the table it prints every figure measured against its baseline as a ratio with its
// spread: the play frame, idle CPU on the menu and in a room, start-up and peak memory.

#include "BenchSupport.h"
#include "IdleMeter.h"

#include "app/Game.h"
#include "app/Launch.h"
#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/Room.h"
#include "dungeon/RoomDrawing.h"
#include "play/PlayState.h"
#include "play/Popup.h"
#include "screens/MenuScene.h"
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"
#include "ui/ScriptedControls.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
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

// Everything a step of play can change, to put it back before each repetition.
struct PlayStart {
    std::vector<Room> rooms;
    int room = 0, dir = 1, x = 1, y = 0;
    int maxHp = 10, hp = 10, attack = 2, defence = 1, xpToLevel = 30;
    std::vector<RoomObject> inventory;
    float deadTimer = 0.f, attackTimer = 0.f;

    void take(const PlayState& play) {
        rooms = play.rooms;
        room = play.room;
        dir = play.dir;
        x = play.x;
        y = play.y;
        maxHp = play.maxHp;
        hp = play.hp;
        attack = play.attack;
        defence = play.defence;
        xpToLevel = play.xpToLevel;
        inventory = play.inventory;
        deadTimer = play.deadTimer;
        attackTimer = play.attackTimer;
    }

    // Puts the play back as it was taken, with no popups, the same random rolls to come and the
    // layers and texts rebuilt.
    void restore(PlayState& play) const {
        play.rooms = rooms;
        play.room = room;
        play.dir = dir;
        play.x = x;
        play.y = y;
        play.maxHp = maxHp;
        play.hp = hp;
        play.attack = attack;
        play.defence = defence;
        play.xpToLevel = xpToLevel;
        play.inventory = inventory;
        play.deadTimer = deadTimer;
        play.attackTimer = attackTimer;
        play.inputLock = false;
        for (Popup* popup : play.popups)
            delete popup;
        play.popups.clear();
        std::srand(1);
        play.storeHero();
        play.refreshStatus();
        play.redraw();
    }
};

PlayStart& busyStart() {
    static PlayStart start;
    return start;
}

// A play scene past its intro with the hero in the busiest room to play, far from its first
// enemy; built once, after the Game. busyStart() holds it as built.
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
        busyStart().take(play);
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
BENCHMARK(BM_RoomBuildWithInventoryRow)->MeasureProcessCPUTime();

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
BENCHMARK(BM_OpenAndLoadDungeonFromPack)->MeasureProcessCPUTime();

std::size_t textQuads(const BMPText* text) {
    return text ? text->vertices.getVertexCount() / 4 : 0;
}

void present(sf::RenderWindow& window) {
    window.display();
}

// One play-screen frame as the main loop draws it: clear, the play state, display.
void BM_PlayFrame(benchmark::State& state) {
    PlayState& play = busyScene().playState;
    busyStart().restore(play);
    sf::RenderWindow& window = *Game::instance().window;
    std::size_t quads = (play.roomLayer.getVertexCount() + play.figureLayer.getVertexCount()) / 4;
    for (const BMPText* text : play.statusTexts)
        quads += textQuads(text);
    quads += textQuads(play.messageText);
    Canvas canvas(window);
    for (auto _ : state) {
        window.clear(sf::Color::Black);
        play.draw(canvas);
        present(window);
    }
    state.counters["quads"] = double(quads);
}
BENCHMARK(BM_PlayFrame)->MeasureProcessCPUTime();

// The same quads in two vertex arrays with the sprite sheet and nothing else.
void BM_BaselineFrameTwoArrays(benchmark::State& state) {
    PlayState& play = busyScene().playState;
    sf::RenderWindow& window = *Game::instance().window;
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
    const sf::RenderStates states(play.sprites.get());
    for (auto _ : state) {
        window.clear(sf::Color::Black);
        window.draw(first, states);
        window.draw(second, states);
        present(window);
    }
    state.counters["quads"] = double(first.getVertexCount() + second.getVertexCount()) / 4;
}
BENCHMARK(BM_BaselineFrameTwoArrays)->MeasureProcessCPUTime();

// --- Figures against a baseline, measured side by side --------------------------------------

// One run of a probe program in a fresh process.
struct ProbeRun {
    bool ok = false;
    double seconds = 0;    // from fork until the probe's first byte of report
    double mapped = 0;     // from fork until a window of the display is mapped (0: not watched)
    std::string report;    // what it wrote to the pipe
    long peakKB = 0;       // its peak resident memory
    double serverCpu = -1; // the X server's CPU seconds per wall second while the probe measured
};

// The X server the probes draw through: the process named Xvfb or Xorg that serves DISPLAY.
pid_t xServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return -1;
    const std::string number = std::string(display).substr(std::string(display).find(':'));
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream comm(entry.path() / "comm");
        std::string command;
        std::getline(comm, command);
        if (command != "Xvfb" && command != "Xorg")
            continue;
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string words((std::istreambuf_iterator<char>(cmdline)), {});
        for (char& c : words)
            if (c == '\0')
                c = ' ';
        if ((words + " ").find(" " + number + " ") != std::string::npos)
            return static_cast<pid_t>(std::stol(name));
    }
    return -1;
}

// A process's CPU seconds so far (user and system), from /proc.
double cpuSecondsOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(end + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// What the X server spends while a probe measures: sampled from the parent over the span the
// probe measures itself (it starts counting settle seconds after it starts).
struct ServerSample {
    double settle = 0;
    double seconds = 0;
};

// Told by the X server when a top-level window of the display is mapped: it selects the root
// window's substructure events on a connection of its own, made before the probe starts.
class MapWatch {
  public:
    MapWatch() : display(XOpenDisplay(nullptr)) {
        if (!display)
            return;
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }
    ~MapWatch() {
        if (display)
            XCloseDisplay(display);
    }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;
    int fd() const { return display ? ConnectionNumber(display) : -1; }
    // Reads what has arrived; true when a window was mapped among it.
    bool mappedSince() {
        bool mapped = false;
        while (display && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            mapped = mapped || event.type == MapNotify;
        }
        return mapped;
    }

  private:
    Display* display;
};

// Starts program with the pipe's write end and args, from the build folder, with one drawing
// thread, silent sound and no standard error, and waits for its report and its end.
// With watchMap it also times the first window the display maps, from the same fork.
ProbeRun runProbe(const char* program, const std::vector<std::string>& args,
                  ServerSample server = {}, bool watchMap = false) {
    ProbeRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    std::unique_ptr<MapWatch> watch;
    if (watchMap)
        watch = std::make_unique<MapWatch>();
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        if (watch && watch->fd() >= 0)
            close(watch->fd());
        setenv("LP_NUM_THREADS", "1", 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
        // The library's notes ("Setting vertical sync not supported") would break up the table.
        if (!std::freopen("/dev/null", "w", stderr))
            _exit(127);
        if (chdir(VALDRUNE_BUILD_DIR) != 0)
            _exit(127);
        std::vector<std::string> words = {program, std::to_string(pipeEnds[1])};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (server.seconds > 0) {
        static const pid_t xServer = xServerPid();
        if (xServer > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(server.settle));
            const double start = cpuSecondsOf(xServer);
            std::this_thread::sleep_for(std::chrono::duration<double>(server.seconds));
            run.serverCpu = (cpuSecondsOf(xServer) - start) / server.seconds;
        }
    }
    char chunk[64];
    for (;;) {
        pollfd ends[2] = {{pipeEnds[0], POLLIN, 0}, {watch ? watch->fd() : -1, POLLIN, 0}};
        if (poll(ends, 2, -1) < 0)
            break;
        if (ends[1].revents != 0 && run.mapped == 0 && watch->mappedSince())
            run.mapped = since();
        if (ends[0].revents == 0)
            continue;
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got <= 0)
            break;
        if (run.report.empty())
            run.seconds = since();
        run.report.append(chunk, std::size_t(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage = {};
    wait4(pid, &status, 0, &usage);
    run.peakKB = usage.ru_maxrss;
    run.ok = !run.report.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

const char* const gameStartProbe = VALDRUNE_BUILD_DIR "/valdrune_bench_startup";
const char* const gameIdleProbe = VALDRUNE_BUILD_DIR "/valdrune_bench_idle";
const char* const bareProbe = VALDRUNE_BUILD_DIR "/valdrune_bench_bare_window";

const char* const bareAudioLinkedProbe = VALDRUNE_BUILD_DIR "/valdrune_bench_bare_audio_linked";

// Start-up to the first presented frame, the game against the bare window and the bare window
// with the audio library linked, in turns that rotate which goes first; also the time to the
// window mapped and their peak memory. The second bare program tells how much of a gap would be
// loading the audio and codec libraries.
void BM_StartUpAgainstBareWindow(benchmark::State& state) {
    const char* const probes[] = {gameStartProbe, bareProbe, bareAudioLinkedProbe};
    int turn = 0;
    for (auto _ : state) {
        ProbeRun runs[3];
        for (int i = 0; i < 3; ++i) {
            const int probe = (turn + i) % 3;
            runs[probe] = runProbe(probes[probe], {}, {}, true);
        }
        ++turn;
        const ProbeRun& game = runs[0];
        const ProbeRun& bare = runs[1];
        const ProbeRun& linked = runs[2];
        if (!game.ok || !bare.ok || !linked.ok) {
            state.SkipWithError("a probe did not show its first frame");
            break;
        }
        state.SetIterationTime(game.seconds);
        recordRatio(state, "startup", game.seconds / bare.seconds);
        recordRatio(state, "startup_bare_audio_linked", linked.seconds / bare.seconds);
        recordRatio(state, "startup_over_bare_audio_linked", game.seconds / linked.seconds);
        if (game.mapped > 0 && bare.mapped > 0)
            recordRatio(state, "startup_window_mapped", game.mapped / bare.mapped);
        recordRatio(state, "memory", double(game.peakKB) / double(bare.peakKB));
        recordRatio(state, "memory_bare_audio_linked", double(linked.peakKB) / double(bare.peakKB));
        state.counters["bare_ms"] = 1e3 * bare.seconds;
        state.counters["game_ms"] = 1e3 * game.seconds;
    }
}
// The spread of single starts is wide on a shared machine: hundreds of turns.
BENCHMARK(BM_StartUpAgainstBareWindow)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(301)
    ->Unit(benchmark::kMillisecond);

// Peak memory once the first sound has played: the game's first frame and its first sound (the
// sound module, the device, its eight buffers) against the bare program linked with the audio
// library playing one short sound after its frame, in pairs that alternate which goes first.
void BM_SoundMemoryAgainstBareSound(benchmark::State& state) {
    int pair = 0;
    for (auto _ : state) {
        ProbeRun game, bare;
        if (pair % 2 == 0) {
            game = runProbe(gameStartProbe, {"sound"});
            bare = runProbe(bareAudioLinkedProbe, {"sound"});
        } else {
            bare = runProbe(bareAudioLinkedProbe, {"sound"});
            game = runProbe(gameStartProbe, {"sound"});
        }
        ++pair;
        if (!game.ok || !bare.ok) {
            state.SkipWithError("a probe did not play its sound");
            break;
        }
        state.SetIterationTime(game.seconds);
        recordRatio(state, "memory_after_sound", double(game.peakKB) / double(bare.peakKB));
        state.counters["game_peak_MB"] = double(game.peakKB) / 1024.0;
        state.counters["bare_peak_MB"] = double(bare.peakKB) / 1024.0;
    }
}
BENCHMARK(BM_SoundMemoryAgainstBareSound)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(31)
    ->Unit(benchmark::kMillisecond);

constexpr double idleSettle = 0.5;
constexpr double idleSpan = 5.0;
constexpr int idlePairs = 15;

// What an idle probe reports: CPU per wall second, then the game's loop counts.
struct IdleReport {
    double cpu = 0;
    long frames = 0;
    long multiStepFrames = 0;
    long presents = 0;
};

IdleReport idleReport(const std::string& text) {
    IdleReport report;
    std::istringstream in(text);
    in >> report.cpu >> report.frames >> report.multiStepFrames >> report.presents;
    return report;
}

// Process CPU per wall second, idle: the game in its own loop against the bare program paced at
// 60 frames a second, alternating which goes first.
void idleAgainstBare(benchmark::State& state, const char* place) {
    int pair = 0;
    long frames = 0;
    long multiStepFrames = 0;
    const std::string settle = std::to_string(idleSettle);
    const std::string span = std::to_string(idleSpan);
    const ServerSample server{idleSettle, idleSpan};
    for (auto _ : state) {
        ProbeRun game, bare;
        const std::vector<std::string> gameArgs = {place, settle, span};
        const std::vector<std::string> bareArgs = {"idle", settle, span};
        if (pair++ % 2 == 0) {
            game = runProbe(gameIdleProbe, gameArgs, server);
            bare = runProbe(bareProbe, bareArgs, server);
        } else {
            bare = runProbe(bareProbe, bareArgs, server);
            game = runProbe(gameIdleProbe, gameArgs, server);
        }
        if (!game.ok || !bare.ok) {
            state.SkipWithError("an idle probe did not report");
            break;
        }
        const IdleReport gameIdle = idleReport(game.report);
        const IdleReport bareIdle = idleReport(bare.report);
        state.SetIterationTime(gameIdle.cpu);
        state.counters["game_cpu_per_s"] = gameIdle.cpu;
        state.counters["bare_cpu_per_s"] = bareIdle.cpu;
        state.counters["presents_per_s"] = double(gameIdle.presents) / idleSpan;
        recordRatio(state, std::string("idle_") + place, gameIdle.cpu / bareIdle.cpu);
        // Past the first frame the sound device is open: the peak of a game in use.
        recordRatio(state, std::string("memory_idle_") + place,
                    double(game.peakKB) / double(bare.peakKB));
        if (game.serverCpu >= 0 && bare.serverCpu >= 0) {
            recordRatio(state, std::string("idle_with_server_") + place,
                        (gameIdle.cpu + game.serverCpu) / (bareIdle.cpu + bare.serverCpu));
            state.counters["game_server_cpu_per_s"] = game.serverCpu;
            state.counters["bare_server_cpu_per_s"] = bare.serverCpu;
        }
        frames += gameIdle.frames;
        multiStepFrames += gameIdle.multiStepFrames;
        state.counters["two_step_frames_percent"] =
            frames ? 100.0 * double(multiStepFrames) / double(frames) : 0;
    }
}

void BM_IdleCpuMenuAgainstBare(benchmark::State& state) {
    idleAgainstBare(state, "menu");
}
BENCHMARK(BM_IdleCpuMenuAgainstBare)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(idlePairs)
    ->Unit(benchmark::kSecond);

void BM_IdleCpuRoomAgainstBare(benchmark::State& state) {
    idleAgainstBare(state, "room");
}
BENCHMARK(BM_IdleCpuRoomAgainstBare)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(idlePairs)
    ->Unit(benchmark::kSecond);

// The play frame against its two-array baseline, frame by frame in turn (which goes first turns
// with the frame and the pair), each block's process CPU per frame summed over its frames.
void BM_PlayFrameAgainstBaseline(benchmark::State& state) {
    PlayState& play = busyScene().playState;
    busyStart().restore(play);
    sf::RenderWindow& window = *Game::instance().window;
    sf::VertexArray first = play.roomLayer;
    sf::VertexArray second = play.figureLayer;
    for (const BMPText* text : play.statusTexts)
        if (text)
            for (std::size_t i = 0; i < text->vertices.getVertexCount(); ++i)
                second.append(text->vertices[i]);
    if (play.messageText)
        for (std::size_t i = 0; i < play.messageText->vertices.getVertexCount(); ++i)
            second.append(play.messageText->vertices[i]);
    const sf::RenderStates states(play.sprites.get());
    constexpr int framesPerBlock = 40;
    Canvas canvas(window);
    const auto frame = [&](bool game) {
        return processCpuOf([&] {
            window.clear(sf::Color::Black);
            if (game) {
                play.draw(canvas);
            } else {
                window.draw(first, states);
                window.draw(second, states);
            }
            window.display();
        });
    };
    int pair = 0;
    for (auto _ : state) {
        const auto [game, bare] = measureFramesInTurn(
            pair++, framesPerBlock, [&](int) { return frame(true); },
            [&](int) { return frame(false); });
        state.SetIterationTime(game / framesPerBlock);
        recordRatio(state, "frame", game / bare);
    }
}
BENCHMARK(BM_PlayFrameAgainstBaseline)
    ->MeasureProcessCPUTime()
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// --- The play frame in the real loop, room by room ------------------------------------------

// The game's current scene when it is a play scene, else a new one made current, past its intro.
PlayScene& currentPlayScene() {
    auto* scene = dynamic_cast<PlayScene*>(Game::instance().current);
    if (!scene) {
        scene = new PlayScene;
        if (!scene->init()) {
            std::fprintf(stderr, "cannot start a game on the shipped data\n");
            std::exit(1);
        }
        Game::instance().switchScene(scene); // the game owns it from here
        scene->popState();
    }
    return *scene;
}

// Puts the current play scene in the room as just come in, the hero on the free cell farthest
// from the room's first enemy and unable to die, no popups, the same rolls to come.
void enterRoom(PlayScene& scene, const std::vector<Room>& startRooms, int index) {
    PlayState& play = scene.playState;
    play.rooms = startRooms;
    play.hp = play.maxHp = 1000000;
    play.inputLock = false;
    const Room& room = play.rooms[index];
    const Enemy* first = room.enemies.empty() ? nullptr : &room.enemies.front();
    int x = 0, y = 0;
    freeCellFarFrom(room, first ? first->x : 0, first ? first->y : 0, x, y);
    std::srand(1);
    play.showRoom(index, x, y, TowardXPlus);
    play.refreshStatus();
    Game::instance().accumulator = 0.f;
}

// One draw call as the play scene makes it: the vertices and the states they are drawn with.
struct DrawCall {
    sf::VertexArray vertices;
    sf::RenderStates states;
};

// The draw calls of PlayState::draw for the play as it stands, copied.
std::vector<DrawCall> drawCallsOf(const PlayState& play) {
    std::vector<DrawCall> calls;
    const sf::RenderStates sheet(play.sprites.get());
    calls.push_back({play.roomLayer, sheet});
    calls.push_back({play.figureLayer, sheet});
    std::vector<const BMPText*> texts(play.statusTexts.begin(), play.statusTexts.end());
    texts.push_back(play.messageText);
    for (const Popup* popup : play.popups)
        texts.push_back(popup->text);
    texts.push_back(play.deadText);
    for (const BMPText* text : texts)
        if (text)
            calls.push_back({text->vertices, text->statesFor(sf::RenderStates::Default)});
    return calls;
}

std::size_t quadsIn(const std::vector<DrawCall>& calls) {
    std::size_t vertices = 0;
    for (const DrawCall& call : calls)
        vertices += call.vertices.getVertexCount();
    return vertices / 4;
}

// The game's frame in each room of the shipped dungeon as its main loop makes it (the window's
// events, a step of play, the frame's signature, clear, draw, display) against a bare loop of the
// same draw calls (the events, clear, the draws, display). The two alternate frame by frame, the
// pair's index and the frame's deciding which goes first, so that what the machine does meanwhile
// falls on both alike; each block starts from the room's start. Beside it, what the loop adds
// without drawing, as a share of the draws.
void BM_RoomFrameAgainstSameDraws(benchmark::State& state, int index) {
    Game& game = Game::instance();
    PlayScene& scene = currentPlayScene();
    static const std::vector<Room> startRooms = scene.playState.rooms;
    sf::RenderWindow& window = *game.window;
    constexpr int framesPerBlock = 20;
    // Every block plays the same frames from the same start: their draw calls, taken once.
    std::vector<std::vector<DrawCall>> calls;
    enterRoom(scene, startRooms, index);
    for (int frame = 0; frame < framesPerBlock; ++frame) {
        game.advance(game.step);
        calls.push_back(drawCallsOf(scene.playState));
    }
    const auto loopFrame = [&](bool draw) {
        sf::Event event;
        while (window.pollEvent(event))
            game.handleEvent(event);
        game.advance(game.step);
        game.frameChanged();
        if (draw)
            game.drawFrame();
    };
    const auto bareFrame = [&](const std::vector<DrawCall>& frameCalls) {
        sf::Event event;
        while (window.pollEvent(event)) {
        }
        window.clear(sf::Color::Black);
        for (const DrawCall& call : frameCalls)
            window.draw(call.vertices, call.states);
        window.display();
    };
    char figure[32];
    std::snprintf(figure, sizeof figure, "frame_room_%02d", index);
    int pair = 0;
    for (auto _ : state) {
        enterRoom(scene, startRooms, index);
        const auto [played, bare] = measureFramesInTurn(
            pair++, framesPerBlock, [&](int) { return processCpuOf([&] { loopFrame(true); }); },
            [&](int frame) { return processCpuOf([&] { bareFrame(calls[std::size_t(frame)]); }); });
        state.SetIterationTime(played / framesPerBlock);
        recordRatio(state, figure, played / bare);
        // The loop alone, from the room's start again.
        enterRoom(scene, startRooms, index);
        const double extras = processCpuOf([&] {
            for (int frame = 0; frame < framesPerBlock; ++frame)
                loopFrame(false);
        });
        recordRatio(state, std::string("loop_extras_") + (figure + 6), extras / bare);
    }
    state.counters["quads"] = double(quadsIn(calls.front()));
    state.counters["enemies"] = double(startRooms[index].enemies.size());
}

// One benchmark per room of the shipped dungeon.
void registerRoomFrames() {
    const int rooms = static_cast<int>(shippedRooms().size());
    for (int index = 0; index < rooms; ++index) {
        const std::string name = "BM_RoomFrameAgainstSameDraws/room:" + std::to_string(index);
        benchmark::RegisterBenchmark(name.c_str(), BM_RoomFrameAgainstSameDraws, index)
            ->MeasureProcessCPUTime()
            ->UseManualTime()
            ->Iterations(41)
            ->Unit(benchmark::kMillisecond);
    }
}

// A committed recording: 14 rooms' worth of a won game.
const char* const replayFile = VALDRUNE_SOURCE_DIR "/tests/replays/won-seed-2.vdr";

// One verified replay of the recording in this process, from a fresh menu with its seed: through
// the real loop (events, unpaced steps, nothing drawn) or through the steps alone. The CPU
// seconds of every thread, or -1 when the replay does not verify.
double verifyCpu(bool realLoop, long& steps) {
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
        if (realLoop) {
            game.run();
        } else {
            steps = 0;
            while (!game.quit)
                steps += game.advance(game.step * static_cast<float>(game.unpacedSteps));
        }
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

// `--replay --verify` as the game runs it against the logic alone, in pairs that alternate.
void BM_VerifyAgainstLogic(benchmark::State& state) {
    int pair = 0;
    long steps = 0;
    for (auto _ : state) {
        const auto [loop, logic] = measurePair(
            pair++, [&] { return verifyCpu(true, steps); },
            [&] { return verifyCpu(false, steps); });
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

// The console table; colours only on a terminal, so the table pastes cleanly into a file.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    TableReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!startBenchGame(dataBase))
        return 1;

    registerRoomFrames();
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printPairedRatios();
    benchmark::Shutdown();
    return 0;
}

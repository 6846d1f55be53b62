// The play frame in the real loop, room by room, against a bare loop of the same draw calls.

#include "BenchRooms.h"
#include "BenchSupport.h"

#include "app/Game.h"
#include "dungeon/GridRules.h"
#include "play/Popup.h"
#include "ui/BMPFont.h"
#include "ui/Controls.h"

#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The game's current scene when it is a play scene, else a new one made current, past its intro.
PlayScene& currentPlayScene() {
    auto* scene = dynamic_cast<PlayScene*>(Game::instance().current);
    if (!scene) {
        scene = newPlaySceneOrExit();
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
    play.maxHp = 1000000;
    play.setHeroValues(play.maxHp, play.attack, play.defence);
    play.releaseInputLock();
    const Room& room = play.rooms[index];
    const Enemy* first = room.enemies.empty() ? nullptr : &room.enemies.front();
    int x = 0, y = 0;
    freeCellFarFrom(room, first ? first->x : 0, first ? first->y : 0, x, y);
    std::srand(1);
    play.showRoom(index, x, y, TowardXPlus);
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
// without drawing, as a share of the draws. Paced, it runs them as a player's loop does: the sound
// device open and mixing, the real controls read (no key held), and a step's sleep after every
// frame of either loop, so that each starts as cold as a frame of the real loop does.
void roomFrameAgainstSameDraws(benchmark::State& state, int index, bool paced) {
    Game& game = Game::instance();
    PlayScene& scene = currentPlayScene();
    Controls* const scripted = game.controls;
    Mixed real;
    if (paced) {
        game.openSound();
        game.controls = &real;
    }
    const auto rest = [&] {
        if (paced)
            sf::sleep(sf::seconds(game.step));
    };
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
    std::snprintf(figure, sizeof figure, paced ? "paced_frame_room_%02d" : "frame_room_%02d",
                  index);
    int pair = 0;
    for (auto _ : state) {
        enterRoom(scene, startRooms, index);
        const auto [played, bare] = measureFramesInTurn(
            pair++, framesPerBlock,
            [&](int) {
                const double cpu = processCpuOf([&] { loopFrame(true); });
                rest();
                return cpu;
            },
            [&](int frame) {
                const double cpu = processCpuOf([&] { bareFrame(calls[std::size_t(frame)]); });
                rest();
                return cpu;
            });
        state.SetIterationTime(played / framesPerBlock);
        recordRatio(state, figure, played / bare);
        // The loop alone, from the room's start again.
        enterRoom(scene, startRooms, index);
        const double extras = processCpuOf([&] {
            for (int frame = 0; frame < framesPerBlock; ++frame)
                loopFrame(false);
        });
        if (!paced)
            recordRatio(state, std::string("loop_extras_") + (figure + 6), extras / bare);
    }
    state.counters["quads"] = double(quadsIn(calls.front()));
    state.counters["enemies"] = double(startRooms[index].enemies.size());
    game.controls = scripted;
}

void BM_RoomFrameAgainstSameDraws(benchmark::State& state, int index) {
    roomFrameAgainstSameDraws(state, index, false);
}

void BM_PacedRoomFrameAgainstSameDraws(benchmark::State& state, int index) {
    roomFrameAgainstSameDraws(state, index, true);
}

} // namespace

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
    // Paced frames take a step of sleep each: the first room and the busiest to draw.
    const std::vector<Room> shipped = shippedRooms();
    for (int index : {0, busiestToDraw(shipped)}) {
        const std::string name = "BM_PacedRoomFrameAgainstSameDraws/room:" + std::to_string(index);
        benchmark::RegisterBenchmark(name.c_str(), BM_PacedRoomFrameAgainstSameDraws, index)
            ->MeasureProcessCPUTime()
            ->UseManualTime()
            ->Iterations(41)
            ->Unit(benchmark::kMillisecond);
    }
}

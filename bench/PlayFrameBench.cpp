// The play frame in the busiest room, alone and against the same quads in two vertex arrays.

#include "BenchRooms.h"
#include "BenchSupport.h"

#include "app/Game.h"
#include "ui/BMPFont.h"
#include "ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <SFML/Graphics.hpp>

namespace {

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

} // namespace

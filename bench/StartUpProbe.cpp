// The game's start as its entry point does it with no arguments (the command line, the display
// check, Game::instance, the seed, Game::init, Launch::start) and then the first pass of its main
// loop as Game::run makes it (the window's events, the time since the loop began, the frame's
// signature, the frame drawn and displayed, the sound's opening started); writes one byte to the
// file descriptor named by its argument once that frame is displayed, and exits without the
// teardown.
//   valdrune_bench_startup FD          the first frame, then the byte
//   valdrune_bench_startup FD sound    then also the first sound, as a menu move plays it (the
//                                      sound module loaded, the device open), a moment of its
//                                      mixing, then the byte: the peak memory after a sound

#include "app/FramePacing.h"
#include "app/Game.h"
#include "app/Launch.h"
#include "app/Scene.h"
#include "data/OutputFile.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    reportFileSizeLimitAsError();
    Launch launch;
    const char* const gameArguments[] = {"valdrune", nullptr};
    if (!launch.prepare(1, gameArguments))
        return 1;
    std::srand(launch.seed);
    Game& game = Game::instance();
    if (!game.init())
        return 1;
    launch.start(game);
    sf::Clock clock;
    game.accumulator = 0.f;
    game.shown.invalidate();
    sf::Event event;
    while (game.window->pollEvent(event))
        game.handleEvent(event);
    game.advance(pacedFrameTime(clock.restart().asSeconds()));
    game.frameChanged();
    game.drawFrame();
    // As the loop does once its first frame is shown.
    game.openSoundSoon();
    if (argc >= 3 && std::strcmp(argv[2], "sound") == 0) {
        game.playSound(Move);
        sf::sleep(sf::milliseconds(300));
    }
    const char done = 1;
    if (write(std::atoi(argv[1]), &done, 1) != 1)
        return 3;
    _exit(0);
}

// The game's start as its entry point does it (seed, Game::init) and then its main loop's first
// frame of the menu; writes one byte to the file descriptor named by its argument once that
// frame is displayed, and exits without the teardown.
//   valdrune_bench_startup FD          the first frame, then the byte
//   valdrune_bench_startup FD sound    then also the first sound, as a menu move plays it (the
//                                      sound module loaded, the device open), a moment of its
//                                      mixing, then the byte: the peak memory after a sound

#include "app/Game.h"
#include "app/Scene.h"

#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Game& game = Game::instance();
    if (!game.init())
        return 1;
    sf::Event event;
    while (game.window.pollEvent(event))
        game.handleEvent(event);
    game.advance(game.step);
    game.drawFrame();
    if (argc >= 3 && std::strcmp(argv[2], "sound") == 0) {
        game.playSound(Move);
        sf::sleep(sf::milliseconds(300));
    }
    const char done = 1;
    if (write(std::atoi(argv[1]), &done, 1) != 1)
        return 3;
    _exit(0);
}

// The game's start as its entry point does it (seed, Game::init) and then its main loop's first
// frame of the menu; writes one byte to the file descriptor named by its argument once that
// frame is displayed, and exits without the teardown.

#include "app/Game.h"
#include "app/Scene.h"

#include <cstdlib>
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
    const char done = 1;
    if (write(std::atoi(argv[1]), &done, 1) != 1)
        return 3;
    _exit(0);
}

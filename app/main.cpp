#include "app/Game.h"
#include "app/Launch.h"

#include <cstdlib>
#include <iostream>
#include <new>

int main(int argc, char** argv) {
    Launch launch;
    if (!launch.prepare(argc, argv))
        return launch.status;
    std::srand(launch.seed);
    Game& game = Game::instance();
    bool started = false;
    try {
        started = game.init();
    } catch (const std::bad_alloc&) {
        // The last line of defence: data that makes a library ask for more memory than there is
        // ends the start like any other broken asset.
        started = false;
    }
    if (!started) {
        std::cout << initFailureMessage << std::endl;
        return 1;
    }
    launch.start(game);
    game.run();
    return launch.finish(game);
}

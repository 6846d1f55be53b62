#include "app/Game.h"
#include "app/Launch.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    Launch launch;
    if (!launch.prepare(argc, argv))
        return launch.status;
    std::srand(launch.seed);
    Game& game = Game::instance();
    if (!game.init()) {
        std::cout << initFailureMessage << std::endl;
        return 1;
    }
    launch.start(game);
    game.run();
    return launch.finish(game);
}

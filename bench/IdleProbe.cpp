// The game left idle where a player would leave it, its main loop running as it does:
//   valdrune_bench_idle FD menu S W    on the main menu
//   valdrune_bench_idle FD room S W    in the first room, past the intro
// After S seconds it writes the process CPU per wall second over W seconds to FD, with the
// frames, two-step frames and presents of that span, and exits.

#include "IdleMeter.h"

#include "app/Game.h"
#include "screens/PlayScene.h"

#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    if (argc < 5)
        return 2;
    const std::string place = argv[2];
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Game& game = Game::instance();
    if (!game.init())
        return 1;
    if (place == "room") {
        auto* scene = new PlayScene;
        if (!scene->init())
            return 1;
        game.switchScene(scene);
        scene->popState(); // past the intro, onto the dungeon
    }
    measureIdleThenExit(std::atoi(argv[1]), std::atof(argv[3]), std::atof(argv[4]),
                        {&game.frames, &game.multiStepFrames, &game.presents});
    game.run();
    return 4;
}

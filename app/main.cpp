#include "app/Game.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

int main() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Game& game = Game::instance();
    if (!game.init()) {
        std::cout << initFailureMessage << std::endl;
        return 1;
    }
    game.run();
    return 0;
}

#include "app/DisplayCheck.h"
#include "app/Game.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

int main() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (!xDisplayAvailable()) {
        std::cout << initFailureMessage << std::endl;
        std::cerr << noDisplayReason << std::endl;
        return 1;
    }
    Game& game = Game::instance();
    if (!game.init()) {
        std::cout << initFailureMessage << std::endl;
        return 1;
    }
    game.run();
    return 0;
}

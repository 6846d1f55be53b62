#include "app/DisplayCheck.h"
#include "app/Game.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <new>

int main() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (!xDisplayAvailable()) {
        std::cout << initFailureMessage << std::endl;
        std::cerr << noDisplayReason << std::endl;
        return 1;
    }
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
    game.run();
    return 0;
}

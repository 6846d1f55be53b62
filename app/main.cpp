#include "app/DataPlace.h"
#include "app/Game.h"
#include "app/Launch.h"
#include "data/OutputFile.h"
#include "data/StandardStreams.h"

#include <cstdlib>
#include <iostream>
#include <new>
#include <string>

namespace {

// Everything the run does, from its command line to its exit status.
int runGame(Launch& launch, int argc, char** argv) {
    if (!launch.prepare(argc, argv))
        return launch.status;
    std::srand(launch.seed);
    Game& game = Game::instance();
    if (!game.init()) {
        std::cout << initFailureMessage << std::endl;
        const std::string reason = dataFaultReason(game.stream.baseName);
        if (!reason.empty())
            std::cerr << reason << std::endl;
        return 1;
    }
    launch.start(game);
    game.run();
    return launch.finish(game);
}

} // namespace

int main(int argc, char** argv) {
    openMissingStandardStreams();
    // A recording past the file-size limit fails with a reason instead of ending the game.
    reportFileSizeLimitAsError();
    Launch launch;
    try {
        // --verify's lines and --help are the run's answer: lost, they fail the run.
        return finishStandardOutput("valdrune", runGame(launch, argc, argv));
    } catch (const std::bad_alloc&) {
        // The last line of defence: data that makes the game or a library ask for more memory
        // than there is ends the run with a reason, not an abort.
        std::cout << initFailureMessage << std::endl;
        std::cerr << "valdrune: out of memory" << std::endl;
        return 1;
    }
}

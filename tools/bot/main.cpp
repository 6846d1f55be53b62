// valdrune-bot: plays the shipped dungeon with the playtest bot and prints how each game ended.
//   valdrune-bot [--seeds N] [--first SEED] [--max-steps STEPS] [--data BASENAME] [--trace 1]
// Needs an X display (textures). Exit status 0 when at least 8 of every 10 games were won.

#include "tools/bot/PlaytestBot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    // The bot plays silently unless told otherwise.
    setenv("ALSOFT_DRIVERS", "null", 0);
    int seeds = 10;
    unsigned first = 1;
    long maxSteps = 400000;
    std::string data = "data";
    bool trace = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seeds") == 0)
            seeds = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--first") == 0)
            first = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--max-steps") == 0)
            maxSteps = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--trace") == 0)
            trace = std::atoi(argv[i + 1]) != 0;
        else if (std::strcmp(argv[i], "--data") == 0)
            data = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!prepareBotGame(data.c_str())) {
        std::fprintf(stderr, "cannot load the game's data from %s\n", data.c_str());
        return 2;
    }
    int won = 0;
    for (int i = 0; i < seeds; ++i) {
        const unsigned seed = first + static_cast<unsigned>(i);
        const BotResult r = playBotGame(seed, maxSteps, trace ? stdout : nullptr);
        won += r.won ? 1 : 0;
        std::printf("seed %u: %s after %ld steps, level %d, hp %d/%d, attack %d, defence %d, "
                    "room %d\n",
                    seed, r.won ? "won" : "lost", r.steps, r.level, r.hp, r.maxHp, r.attack,
                    r.defence, r.room);
    }
    std::printf("won %d of %d\n", won, seeds);
    return won * 10 >= seeds * 8 ? 0 : 1;
}

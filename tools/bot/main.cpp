// valdrune-bot: plays the shipped dungeon with the playtest bot and prints how each game ended.
//   valdrune-bot [--seeds N] [--first SEED] [--max-steps STEPS] [--data BASENAME] [--trace 1]
//   valdrune-bot --record DIR [--seeds N] [--first SEED] [--escape-after STEPS]
//                [--idle-after STEPS] [--games N]
// Needs an X display (textures). Exit status 0 when at least 8 of every 10 games were won.
// With --record, each seed is played as a whole run of the real game in its window (menu, one
// game, Exit) and written to DIR/RESULT-seed-SEED.vdr, to be replayed with valdrune --replay;
// --escape-after gives up with Escape after that many play steps, and --idle-after stops
// pressing anything after them, in the first room with a living enemy; --games plays that many
// games in the run before "Exit" (the file is named after the last).

#include "app/Game.h"
#include "tools/bot/BotRun.h"
#include "tools/bot/PlaytestBot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The first word of a summary: won, died, left or unfinished.
std::string resultOf(const std::string& summary) {
    return summary.substr(0, summary.find(' '));
}

int recordRuns(const std::string& dir, unsigned first, int seeds, const BotPlan& plan) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(dir, error);
    for (int i = 0; i < seeds; ++i) {
        const unsigned seed = first + static_cast<unsigned>(i);
        const fs::path scratch = fs::path(dir) / ("recording-" + std::to_string(seed) + ".tmp");
        std::string summary;
        if (!recordBotRun(seed, plan, scratch.string(), summary)) {
            std::fprintf(stderr, "seed %u: the run could not be recorded\n", seed);
            fs::remove(scratch, error);
            return 2;
        }
        const fs::path file =
            fs::path(dir) / (resultOf(summary) + "-seed-" + std::to_string(seed) + ".vdr");
        fs::rename(scratch, file, error);
        if (error) {
            std::fprintf(stderr, "cannot name the recording %s\n", file.c_str());
            return 2;
        }
        std::printf("seed %u: %s, written to %s\n", seed, summary.c_str(), file.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The bot plays silently unless told otherwise.
    setenv("ALSOFT_DRIVERS", "null", 0);
    int seeds = 10;
    unsigned first = 1;
    long maxSteps = 400000;
    std::string data = "data";
    std::string recordDir;
    BotPlan plan;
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
        else if (std::strcmp(argv[i], "--record") == 0)
            recordDir = argv[i + 1];
        else if (std::strcmp(argv[i], "--escape-after") == 0)
            plan.escapeAfter = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--idle-after") == 0)
            plan.idleAfter = std::atol(argv[i + 1]);
        else if (std::strcmp(argv[i], "--games") == 0)
            plan.games = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!recordDir.empty()) {
        plan.maxSteps = maxSteps;
        Game::instance().stream.setBaseName(data);
        return recordRuns(recordDir, first, seeds, plan);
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

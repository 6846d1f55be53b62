/*
 * Plays a whole run of the real game, from the menu to its exit, and has it recorded. recordBotRun
 * initialises the shared Game and swaps in a BotControls before the launch starts; while the game
 * runs, nextStep picks the held keys from the current scene. Menu, intro and ending get taps,
 * while play follows the plan or the PlaytestBot.
 */
#include "tools/bot/BotRun.h"

#include "app/Game.h"
#include "app/Launch.h"
#include "screens/MenuScene.h"
#include "screens/PlayScene.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int exitEntry = 3;

bool hasLivingEnemy(const PlayState& play) {
    for (const Enemy& enemy : play.rooms[static_cast<std::size_t>(play.room)].enemies)
        if (enemy.hp > 0)
            return true;
    return false;
}

} // namespace

BotControls::BotControls(const BotPlan& botPlan) : plan(botPlan) {}

// The count carries over between screens: odd counts release and even ones press, so two taps have
// a released step between them.
void BotControls::tapEveryOtherStep(bool Held::*key) {
    held = Held();
    if (++screenSteps % 2 == 0)
        held.*key = true;
}

bool BotControls::nextStep() {
    Game& game = Game::instance();
    if (auto* menu = dynamic_cast<MenuScene*>(game.current)) {
        // The next game's scene may take the last one's address.
        lastGame = nullptr;
        // "Start Game" is highlighted on a fresh menu.
        if (gamesStarted < plan.games || menu->mainState.selected >= exitEntry)
            tapEveryOtherStep(&Held::fire);
        else
            tapEveryOtherStep(&Held::down);
        return true;
    }
    auto* scene = dynamic_cast<PlayScene*>(game.current);
    if (!scene)
        return true;
    if (scene != lastGame) {
        // A new game: a fresh bot for fresh rooms.
        lastGame = scene;
        ++gamesStarted;
        bot = PlaytestBot();
        playSteps = 0;
        idle = false;
    }
    if (scene->current != &scene->playState) {
        tapEveryOtherStep(&Held::fire);
        return true;
    }
    // Counted from 0 and only during play: with escapeAfter 5, steps 0 to 4 are still played and
    // Escape is held from step 5 on.
    const long step = playSteps++;
    const bool giveUp =
        (plan.escapeAfter >= 0 && step >= plan.escapeAfter) || step >= plan.maxSteps;
    if (giveUp) {
        held = Held();
        held.escape = true;
    } else if (idle || (plan.idleAfter >= 0 && step >= plan.idleAfter &&
                        hasLivingEnemy(scene->playState))) {
        // Latched until the next game, so the hero stays still even once no living enemy is left
        // in the room.
        idle = true;
        held = Held();
    } else {
        bot.decide(scene->playState, held);
    }
    return true;
}

bool recordBotRun(unsigned seed, const BotPlan& plan, const std::string& dungeonFile,
                  const std::string& file, std::string& summary) {
    const std::string seedText = std::to_string(seed);
    // These pointers borrow from seedText, dungeonFile and file, which all outlive the launch.
    std::vector<const char*> argv = {"valdrune", "--seed", seedText.c_str(), "--record",
                                     file.c_str()};
    if (!dungeonFile.empty()) {
        argv.push_back("--dungeon");
        argv.push_back(dungeonFile.c_str());
    }
    Launch launch;
    if (!launch.prepare(static_cast<int>(argv.size()), argv.data()))
        return false;
    std::srand(launch.seed);
    Game& game = Game::instance();
    game.quit = false;
    if (!game.init())
        return false;
    delete game.controls;
    game.controls = new BotControls(plan);
    launch.start(game);
    // Nobody watches: as fast as it goes, as a verified replay runs.
    game.unpaced = true;
    game.run();
    game.unpaced = false;
    // The summary is set even when finish reports a failure; the early returns above leave it
    // untouched.
    const int status = launch.finish(game);
    summary = launch.lastGame();
    // The recording controls write into the launch, which ends here.
    delete game.controls;
    game.controls = new ScriptedControls;
    return status == 0;
}

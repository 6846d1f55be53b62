#include "app/Game.h"
#include "screens/PlayScene.h"
#include "tools/bot/PlaytestBot.h"
#include "ui/BMPFont.h"

#include <cstdlib>
#include <memory>

namespace {

ScriptedControls* scriptedControls() {
    return dynamic_cast<ScriptedControls*>(Game::instance().controls);
}

} // namespace

bool prepareBotGame(const char* dataBaseName) {
    Game& game = Game::instance();
    game.stream.setBaseName(dataBaseName);
    if (!game.stream.open("font.png") || !game.font.load(game.stream, 6, 12, fontCharset))
        return false;
    if (!game.stream.open("fontanim.png") || !game.animFont.load(game.stream, 6, 12, fontCharset))
        return false;
    if (!scriptedControls()) {
        delete game.controls;
        game.controls = new ScriptedControls;
    }
    return true;
}

PlayScene* startPlayScene() {
    ScriptedControls* controls = scriptedControls();
    if (!controls)
        return nullptr;
    auto scene = std::make_unique<PlayScene>();
    if (!scene->init())
        return nullptr;
    // The intro wants fire released, then pressed.
    controls->release();
    scene->update();
    controls->held.fire = true;
    scene->update();
    controls->release();
    if (scene->current != &scene->playState)
        return nullptr;
    return scene.release();
}

BotResult playBotGame(unsigned seed, long maxSteps) {
    BotResult result;
    std::srand(seed);
    std::unique_ptr<PlayScene> scene(startPlayScene());
    ScriptedControls* controls = scriptedControls();
    if (!scene || !controls)
        return result;

    const PlayState& play = scene->playState;
    PlaytestBot bot;
    while (result.steps < maxSteps && play.hp > 0 && scene->current == &scene->playState) {
        bot.decide(play, controls->held);
        scene->update();
        ++result.steps;
    }
    controls->release();
    bot.watch(play);
    result.won = scene->current == &scene->endState;
    result.level = bot.level;
    result.hp = play.hp;
    result.maxHp = play.maxHp;
    result.attack = play.attack;
    result.defence = play.defence;
    result.room = play.room;
    return result;
}

/*
 * Plays a game with a bot at the controls and gathers its figures. prepareBotGame has to succeed
 * first: it loads the fonts and puts ScriptedControls into the shared Game, where the other
 * functions look for them. playBotGame gets a scene already past its intro from startPlayScene,
 * then alternates between the bot writing its input into the controls and one update of the scene.
 */
#include "app/Game.h"
#include "data/AssetNames.h"
#include "screens/PlayScene.h"
#include "tools/bot/PlaytestBot.h"
#include "ui/BMPFont.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Null when the game has no controls or another kind, so the result doubles as a check.
ScriptedControls* scriptedControls() {
    return dynamic_cast<ScriptedControls*>(Game::instance().controls);
}

} // namespace

bool prepareBotGame(const char* dataBaseName) {
    Game& game = Game::instance();
    game.stream.setBaseName(dataBaseName);
    if (!game.stream.open(asset::font) ||
        !game.font.load(game.stream, fontCellWidth, fontCellHeight, fontCharset))
        return false;
    if (!game.stream.open(asset::animFont) ||
        !game.animFont.load(game.stream, fontCellWidth, fontCellHeight, fontCharset))
        return false;
    // A repeated call keeps the controls already in place; pointers to replaced ones become
    // invalid.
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
    // Ownership passes to the caller; on the earlier returns the unique_ptr frees the scene.
    return scene.release();
}

BotResult playBotGame(unsigned seed, long maxSteps, std::FILE* trace) {
    BotResult result;
    // Seeded before the scene is built, so std::rand calls made during its setup follow the seed
    // too.
    std::srand(seed);
    std::unique_ptr<PlayScene> scene(startPlayScene());
    ScriptedControls* controls = scriptedControls();
    if (!scene || !controls)
        return result;

    const PlayState& play = scene->playState;
    PlaytestBot bot;
    std::string lastIntent;
    int lastRoom = -1;
    // enter opens a visit and leave completes the latest one, so the two must alternate, starting
    // with enter.
    const auto enter = [&]() { result.visits.push_back({play.room, play.level, play.hp}); };
    const auto leave = [&]() {
        result.visits.back().levelOut = play.level;
        result.visits.back().hpOut = play.hp;
    };
    enter();
    while (result.steps < maxSteps && play.hp > 0 && scene->current == &scene->playState) {
        bot.decide(play, controls->held);
        // Prints only when the intent or the room changes. A "release" is skipped without being
        // remembered, so presses of one intent with releases between them give one line.
        if (trace && (bot.intent != lastIntent || play.room != lastRoom) &&
            std::string(bot.intent) != "release") {
            std::string carried;
            for (const RoomObject& object : play.inventory)
                carried += std::to_string(object.type) + ":" + std::to_string(object.mod) + " ";
            std::fprintf(trace, "%7ld room %2d (%d, %d) hp %d/%d [%s] %s\n", result.steps,
                         play.room, play.x, play.y, play.hp, play.maxHp, carried.c_str(),
                         bot.intent);
            lastIntent = bot.intent;
            lastRoom = play.room;
        }
        // play refers to the live state, so the old room must be copied before the update.
        const int before = play.room;
        scene->update();
        ++result.steps;
        if (play.room != before && scene->current == &scene->playState) {
            leave();
            enter();
        }
    }
    leave();
    result.visits.back().died = play.hp <= 0;
    controls->release();
    // The last decide came before the last update, so the bot is shown the final state before its
    // level is read.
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

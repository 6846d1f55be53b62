#pragma once

#include "dungeon/HeroRules.h"
#include "tools/bot/RoutePlanner.h"
#include "ui/ScriptedControls.h"

#include <cstdio>

class PlayScene;
class PlayState;

// A player that leads the hero through the dungeon with the key presses a person would make. Each
// step it reads what the play state shows and sets the controls for the coming step: fight the
// enemies of the room, drink a healing potion when low, collect keys, potions, bonuses and better
// gear, and walk onto the goal. Every press is followed by a step with nothing held, so that the
// play state's input lock lets the next press act.
class PlaytestBot {
  public:
    // Sets held for the coming step.
    void decide(const PlayState& play, ScriptedControls::Held& held);
    // Counts a level-up that happened since the last look.
    void watch(const PlayState& play);

    int level = 1;           // the hero's level: 1 and one per level-up seen
    const char* intent = ""; // what the last decision was for, for reports

  private:
    // Whether the object would make the hero stronger or open the way.
    bool worthCarrying(const PlayState& play, const RoomObject& object) const;
    // Whether taking it now keeps the inventory able to take the goal later.
    bool fits(const PlayState& play, const RoomObject& object) const;
    bool wanted(const PlayState& play, const RoomObject& object) const;
    // Drinks the first potion to free a slot, when the hero can afford it.
    bool drinkToMakeRoom(const PlayState& play, ScriptedControls::Held& held);
    bool takesSlot(const PlayState& play, const RoomObject& object) const;
    bool shouldDrink(const PlayState& play, bool enemyNear) const;
    // Strikes the weakest enemy next to the hero, or waits for the attack timer; false when no
    // enemy stands next to the hero.
    bool fightNeighbour(const PlayState& play, ScriptedControls::Held& held);
    // Routes from the hero's cell, around objects it should not pick up.
    void planRoutes(const PlayState& play);
    // Presses toward the nearest thing worth going to: this room's enemies, objects worth
    // carrying, the goal, then enemies elsewhere.
    void followRoute(const PlayState& play, ScriptedControls::Held& held);
    // The steps of followRoute, each offering its places to the choice.
    struct Choice;
    void offerRoomEnemies(const PlayState& play, Choice& choice) const;
    // Offers the objects worth carrying that fit; true when some within reach do not fit.
    bool offerObjects(const PlayState& play, Choice& choice) const;
    void offerGoal(const PlayState& play, Choice& choice) const;
    void offerEnemiesElsewhere(const PlayState& play, Choice& choice) const;
    void drink(const char* why, ScriptedControls::Held& held);
    void press(int dir, ScriptedControls::Held& held);

    RoutePlanner planner;
    bool pressedLast = false;
    int lastXpToLevel = heroStartXpToLevel;
};

// How a game played by the bot ended.
// One stay of the hero in a room: the hero's level and hit points on entering and on leaving
// (or when the game ended there).
struct RoomVisit {
    int room = 0;
    int levelIn = 1;
    int hpIn = 0;
    int levelOut = 1;
    int hpOut = 0;
    bool died = false;
};

struct BotResult {
    std::vector<RoomVisit> visits; // in the order the hero entered the rooms
    bool won = false;
    long steps = 0;
    int level = 1;
    int hp = 0;
    int maxHp = 0;
    int attack = 0;
    int defence = 0;
    int room = 0;
};

// Points the game's stream at the data (a base name such as "build/data"), loads the fonts the
// play texts need and makes scripted controls the game's controls; false when an asset fails.
bool prepareBotGame(const char* dataBaseName);

// A new play scene, initialised and past its intro, with the play state current; null on failure.
// Owned by the caller. Needs prepareBotGame first.
PlayScene* startPlayScene();

// Seeds rand with the seed and plays one new game from the intro until it is won, lost or
// maxSteps steps have passed. Needs prepareBotGame first. With a trace file, each change of
// intent or room is written to it.
BotResult playBotGame(unsigned seed, long maxSteps, std::FILE* trace = nullptr);

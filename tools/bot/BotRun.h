#pragma once

#include "tools/bot/PlaytestBot.h"

#include <string>

class Scene;

// What the bot does with the game once it has played a while: go on to the end, stand idle until
// the enemies kill the hero, or give up with Escape.
struct BotPlan {
    long escapeAfter = -1; // play steps before Escape; -1: never
    // Play steps before the bot stops pressing anything, from the first room with a living enemy
    // on; -1: never.
    long idleAfter = -1;
    long maxSteps = 400000; // play steps before Escape in any case
    int games = 1;          // games played from the menu before "Exit"
};

// Controls that play a whole run of the game as a person would: "Start Game" from the menu, fire
// to leave the intro, the bot leading the hero (by the plan), fire to leave the ending, as many
// games as the plan says, then down to "Exit" and fire. Each press is followed by a step with
// nothing held.
class BotControls : public ScriptedControls {
  public:
    explicit BotControls(const BotPlan& plan);
    // Looks at the game's current scene and sets what is held for the coming step.
    bool nextStep() override;

  private:
    // Alternates release and the given press, as a tapping player.
    void tapEveryOtherStep(bool Held::*key);

    BotPlan plan;
    PlaytestBot bot;
    const Scene* lastGame = nullptr; // the game being played; null on the menu
    int gamesStarted = 0;
    long playSteps = 0;
    bool idle = false;
    long screenSteps = 0; // steps on the current menu, intro or ending
};

// Plays one whole run of the real game in its window with the bot and records it into the file,
// as "valdrune --seed SEED [--dungeon DUNGEON] --record FILE" would (no dungeon file: the pack's).
// The summary line of its game is set. False when the game cannot start or the file cannot be
// written. Needs a display.
bool recordBotRun(unsigned seed, const BotPlan& plan, const std::string& dungeonFile,
                  const std::string& file, std::string& summary);

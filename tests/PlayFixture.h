#pragma once

// A small dungeon written for one test, played through scripted controls.

#include "app/Game.h"
#include "play/PlayState.h"
#include "play/Popup.h"
#include "screens/PlayScene.h"
#include "support/DungeonJson.h"
#include "support/TextOf.h"
#include "ui/BMPFont.h"
#include "ui/ScriptedControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using support::textOf;

class PlaytestBot;

// An enemy on (x, y) facing dir that leaves nothing when it dies (drop type -1), where the
// builder's own enemy would leave a key.
support::JsonObject emptyHandedEnemy(int x, int y, int type, int dir);

class PlayFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the dungeon with the given rooms and starts a game in it, past the intro.
    void startGame(const std::vector<support::JsonObject>& rooms);
    // Writes "data/dungeon.json" with the given rooms.
    void writeDungeon(const std::vector<support::JsonObject>& rooms);
    // A new play scene initialised on the test's data; null when its init failed.
    std::unique_ptr<PlayScene> newScene();

    // Runs n steps of the current scene.
    void steps(int n);
    // Puts the hero on a cell of the current room, facing dir.
    void placeHero(int column, int row, int facing);
    // One press: hold, one step, release, one step to let the lock go.
    void tap(bool ScriptedControls::Held::*key);
    // Lets the bot lead the hero until the ending, the hero's death or stepLimit steps; true when
    // it won. afterStep, when given, looks at the play after each step (its index given).
    bool botPlays(PlaytestBot& bot, long stepLimit,
                  const std::function<void(long)>& afterStep = nullptr);

    PlayState& play() { return scene->playState; }
    Room& currentRoom() { return play().rooms[play().room]; }
    std::vector<std::string> popupTexts();
    void clearPopups();
    // The scene the game would switch to, if one was requested.
    Scene* pending() { return Game::instance().pending; }

    std::string dir;
    ScriptedControls* controls = nullptr;
    std::vector<int> sounds;
    std::unique_ptr<PlayScene> scene;
};

#include "app/Game.h"
#include "play/Popup.h"
#include "screens/PlayScene.h"
#include "tools/bot/PlaytestBot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long soakSteps = 1000000;
// Each popup lives 91 steps and a step makes a handful at most; far more means they leak.
constexpr std::size_t popupBound = 64;
// Drawing every step would cost more than the play itself; now and then shows the drawing copes
// with whatever state the play is in.
constexpr long drawEvery = 4999;

bool onGrid(int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(roomSize) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(roomSize);
}

// What must hold after every step; an empty string when it all does.
std::string brokenInvariant(const PlayState& play) {
    std::ostringstream why;
    if (play.room < 0 || play.room >= static_cast<int>(play.rooms.size())) {
        why << "room index " << play.room << " of " << play.rooms.size();
        return why.str();
    }
    const Room& current = play.rooms[static_cast<std::size_t>(play.room)];
    if (!onGrid(play.x, play.y)) {
        why << "hero off the grid at (" << play.x << ", " << play.y << ")";
        return why.str();
    }
    if (current.tiles[static_cast<std::size_t>(play.y * roomSize + play.x)] != 1) {
        why << "hero off the floor at (" << play.x << ", " << play.y << ") in room " << play.room;
        return why.str();
    }
    for (std::size_t r = 0; r < play.rooms.size(); ++r) {
        const Room& room = play.rooms[r];
        for (const Enemy& enemy : room.enemies)
            if (enemy.hp > 0 && !onGrid(enemy.x, enemy.y)) {
                why << "living enemy off the grid at (" << enemy.x << ", " << enemy.y
                    << ") in room " << r;
                return why.str();
            }
        for (const RoomObject& object : room.objects)
            if (!onGrid(object.x, object.y)) {
                why << "object off the grid at (" << object.x << ", " << object.y << ") in room "
                    << r;
                return why.str();
            }
        // objectAt names, for each cell, the last object listed on it.
        for (int cell = 0; cell < roomCells; ++cell) {
            int expected = -1;
            for (std::size_t i = 0; i < room.objects.size(); ++i)
                if (room.objects[i].y * roomSize + room.objects[i].x == cell)
                    expected = static_cast<int>(i);
            if (room.objectAt[static_cast<std::size_t>(cell)] != expected) {
                why << "objectAt[" << cell << "] is "
                    << room.objectAt[static_cast<std::size_t>(cell)] << ", the objects say "
                    << expected << " in room " << r;
                return why.str();
            }
        }
    }
    if (play.inventory.size() > 8) {
        why << play.inventory.size() << " objects carried";
        return why.str();
    }
    int weapons = 0;
    for (const RoomObject& object : play.inventory)
        weapons += isWeaponType(object.type) ? 1 : 0;
    if (weapons != 1) {
        why << weapons << " weapons carried";
        return why.str();
    }
    if (play.popups.size() > popupBound) {
        why << play.popups.size() << " popups";
        return why.str();
    }
    return std::string();
}

// Random key presses: a few directions and fire, held for a few steps each, Escape now and then.
class RandomPlayer {
  public:
    explicit RandomPlayer(unsigned seed) : random(seed) {}

    void decide(ScriptedControls::Held& held) {
        if (holdFor > 0) {
            --holdFor;
            return;
        }
        held = ScriptedControls::Held();
        const int roll = pick(100);
        if (roll < 70) {
            held.up = pick(4) == 0;
            held.down = pick(4) == 0;
            held.left = pick(4) == 0;
            held.right = pick(4) == 0;
        }
        held.fire = pick(12) == 0;
        held.escape = pick(50000) == 0;
        holdFor = pick(6);
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::mt19937 random;
    int holdFor = 0;
};

// A million steps of random input through the play state of the shipped dungeon. Every other game
// the playtest bot leads with random presses mixed in, so that the run reaches rooms far from the
// start; games end by death, the ending or Escape and a new one begins.
TEST(Soak, AMillionRandomStepsKeepThePlayStateSound) {
    ASSERT_TRUE(prepareBotGame(VALDRUNE_BUILD_DIR "/data"));
    Game& game = Game::instance();
    auto* controls = dynamic_cast<ScriptedControls*>(game.controls);
    ASSERT_NE(controls, nullptr);

    std::srand(20261221);
    RandomPlayer randomPlayer(7);
    std::mt19937 mixer(11);
    std::unique_ptr<PlayScene> scene;
    std::unique_ptr<PlaytestBot> bot;
    long games = 0, deaths = 0, endings = 0, escapes = 0;
    std::vector<bool> visited;
    sf::RenderWindow canvas(sf::VideoMode(256, 192), "Valdrune soak", sf::Style::None);
    canvas.setVisible(false);
    Canvas drawing(canvas);

    const auto start = std::chrono::steady_clock::now();
    for (long step = 0; step < soakSteps; ++step) {
        if (!scene) {
            scene.reset(startPlayScene());
            ASSERT_TRUE(scene) << "a new game failed to start after " << games << " games";
            ++games;
            bot = games % 2 == 0 ? std::make_unique<PlaytestBot>() : nullptr;
        }
        PlayState& play = scene->playState;
        if (bot && std::uniform_int_distribution<int>(0, 4)(mixer) != 0)
            bot->decide(play, controls->held);
        else
            randomPlayer.decide(controls->held);
        const bool wasDead = play.hp <= 0;

        scene->update();

        if (game.pending) {
            // Death (after its wait) and Escape ask for a new menu: start the next game instead.
            (wasDead ? deaths : escapes) += 1;
            delete game.pending;
            game.pending = nullptr;
            scene.reset();
            continue;
        }
        if (scene->current == &scene->endState) {
            ++endings;
            scene.reset();
            continue;
        }
        ASSERT_EQ(scene->current, &scene->playState) << "at step " << step;
        const std::string broken = brokenInvariant(play);
        const ScriptedControls::Held& held = controls->held;
        ASSERT_TRUE(broken.empty())
            << "at step " << step << " of game " << games << ": " << broken
            << " (held:" << (held.up ? " up" : "") << (held.down ? " down" : "")
            << (held.left ? " left" : "") << (held.right ? " right" : "")
            << (held.fire ? " fire" : "") << ")";
        if (step % drawEvery == 0) {
            canvas.clear();
            scene->draw(drawing);
            canvas.display();
        }
        visited.resize(play.rooms.size());
        visited[static_cast<std::size_t>(play.room)] = true;
    }
    controls->release();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %ld steps in %.1f s, %ld games (%ld deaths, %ld endings, %ld escapes), "
                "%ld of %zu rooms visited\n",
                soakSteps, seconds, games, deaths, endings, escapes,
                static_cast<long>(std::count(visited.begin(), visited.end(), true)),
                visited.size());
}

} // namespace

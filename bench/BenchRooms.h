#pragma once

// The shipped dungeon's rooms as the benchmarks pick them, and the busy play several of them start
// from.

#include "dungeon/Room.h"
#include "play/PlayState.h"
#include "play/Popup.h"
#include "screens/PlayScene.h"

#include <cstddef>
#include <vector>

// The built data the benchmarks run on.
constexpr const char* benchDataBase = VALDRUNE_BUILD_DIR "/data";

// The shipped dungeon; ends the process with a line when it cannot be loaded.
std::vector<Room> shippedRooms();
// The quads the room's drawing builds.
std::size_t quadsOf(const Room& room);
// The busiest room to draw: the most quads; among equals, the most enemies.
int busiestToDraw(const std::vector<Room>& rooms);
// The busiest room to play: the most enemies; among equals, the most quads.
int busiestToPlay(const std::vector<Room>& rooms);
// A full inventory: eight objects, one of each kind that can be carried.
std::vector<RoomObject> fullInventory();
// The first floor cell of the room with nothing on it, as far from (fromX, fromY) as possible.
void freeCellFarFrom(const Room& room, int fromX, int fromY, int& x, int& y);

// Everything a step of play can change, to put it back before each repetition.
struct PlayStart {
    std::vector<Room> rooms;
    int room = 0, dir = 1, x = 1, y = 0;
    int maxHp = 10, hp = 10, attack = 2, defence = 1, xpToLevel = 30;
    std::vector<RoomObject> inventory;
    float deadTimer = 0.f, attackTimer = 0.f;

    void take(const PlayState& play) {
        rooms = play.rooms;
        room = play.room;
        dir = play.dir;
        x = play.x;
        y = play.y;
        maxHp = play.maxHp;
        hp = play.hp;
        attack = play.attack;
        defence = play.defence;
        xpToLevel = play.xpToLevel;
        inventory = play.inventory;
        deadTimer = play.deadTimer;
        attackTimer = play.attackTimer;
    }

    // Puts the play back as it was taken, with no popups, the same random rolls to come and the
    // layers and texts rebuilt.
    void restore(PlayState& play) const {
        play.rooms = rooms;
        play.room = room;
        play.dir = dir;
        play.x = x;
        play.y = y;
        play.maxHp = maxHp;
        play.hp = hp;
        play.attack = attack;
        play.defence = defence;
        play.xpToLevel = xpToLevel;
        play.inventory = inventory;
        play.deadTimer = deadTimer;
        play.attackTimer = attackTimer;
        play.inputLock = false;
        for (Popup* popup : play.popups)
            delete popup;
        play.popups.clear();
        std::srand(1);
        play.storeHero();
        play.refreshStatus();
        play.redraw();
    }
};

// The busy play as busyScene() built it.
PlayStart& busyStart();
// A play scene past its intro with the hero in the busiest room to play, far from its first
// enemy; built once, after the Game. busyStart() holds it as built.
PlayScene& busyScene();

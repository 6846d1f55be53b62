#pragma once

#include "dungeon/Room.h"

// What an enemy does once its move timer has run out: it faces the hero along the longer distance
// (the row on a tie), then steps toward it, slips diagonally round a block on the row, or strikes.
struct EnemyMove {
    int facing = 0;
    int toX = 0; // the cell it ends on: its own when it does not move
    int toY = 0;
    bool moves = false;
    bool attacks = false; // wants to strike; the attack itself still waits for its own timer
};

// Chooses the move of a living enemy of the room toward the hero on (heroX, heroY); changes
// nothing.
EnemyMove chooseEnemyMove(const Room& room, const Enemy& enemy, int heroX, int heroY);

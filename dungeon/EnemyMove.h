#pragma once

#include "dungeon/EnemyOccupancy.h"
#include "dungeon/GridRules.h"
#include "dungeon/Room.h"

#include <cstdlib>

// What an enemy does once its move timer has run out: it faces the hero along the longer distance
// (the row on a tie), then steps toward it, slips diagonally round a block on the row, or strikes.
struct EnemyMove {
    int facing = 0;
    int toX = 0; // the cell it ends on: its own when it does not move
    int toY = 0;
    bool moves = false;
    bool attacks = false; // wants to strike; the attack itself still waits for its own timer
};

// Chooses the move of an enemy on (x, y) facing dir toward the hero on (heroX, heroY), where
// isFree(column, row) tells whether the enemy may step onto a cell. The game asks the room (floor
// without a living enemy); the dungeon checker asks its simulated chase. Changes nothing.
template <typename IsFree>
EnemyMove chooseEnemyMove(int x, int y, int dir, int heroX, int heroY, const IsFree& isFree) {
    const int dx = x - heroX;
    const int dy = y - heroY;
    const auto isHero = [&](int column, int row) { return column == heroX && row == heroY; };

    EnemyMove move;
    move.facing = dir;
    move.toX = x;
    move.toY = y;
    const auto stepTo = [&](int column, int row) {
        move.moves = true;
        move.toX = column;
        move.toY = row;
    };

    if (dx != 0 && std::abs(dx) >= std::abs(dy)) {
        // Close the longer distance first, along the row.
        const int sx = dx < 0 ? 1 : -1;
        move.facing = facingOf(sx, 0);
        if (isHero(x + sx, y)) {
            move.attacks = true;
        } else if (isFree(x + sx, y)) {
            stepTo(x + sx, y);
        } else if (dy == 0) {
            move.attacks = true;
        } else {
            // Blocked on the row: slip diagonally towards the hero's row.
            const int sy = dy > 0 ? -1 : 1;
            if (!isHero(x + sx, y + sy) && isFree(x + sx, y + sy))
                stepTo(x + sx, y + sy);
        }
    } else if (dy == 0) {
        move.attacks = true;
    } else {
        const int sy = dy > 0 ? -1 : 1;
        move.facing = facingOf(0, sy);
        if (isHero(x, y + sy))
            move.attacks = true;
        else if (isFree(x, y + sy))
            stepTo(x, y + sy);
    }
    return move;
}

// The move of a living enemy of the room.
EnemyMove chooseEnemyMove(const Room& room, const Enemy& enemy, int heroX, int heroY);
// The same, asking the room's counted enemies which cells are free.
EnemyMove chooseEnemyMove(const EnemyOccupancy& occupancy, const Enemy& enemy, int heroX,
                          int heroY);

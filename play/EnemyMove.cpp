/*
 * Picks one enemy's next action from its offset to the hero and changes neither. The result starts
 * as standing still with the old facing; one branch then sets the facing and at most a step or a
 * strike, never both.
 */
#include "play/EnemyMove.h"

#include "dungeon/GridRules.h"

#include <cstdlib>

EnemyMove chooseEnemyMove(const Room& room, const Enemy& enemy, int heroX, int heroY) {
    // Both offsets run from hero to enemy, so a step takes the opposite sign: enemy x 5 and hero x
    // 2 give dx 3 and sx -1.
    const int dx = enemy.x - heroX;
    const int dy = enemy.y - heroY;
    const auto isHero = [&](int column, int row) { return column == heroX && row == heroY; };

    EnemyMove move;
    move.facing = enemy.dir;
    move.toX = enemy.x;
    move.toY = enemy.y;
    const auto stepTo = [&](int column, int row) {
        move.moves = true;
        move.toX = column;
        move.toY = row;
    };

    if (dx != 0 && std::abs(dx) >= std::abs(dy)) {
        // Close the longer distance first, along the row.
        const int sx = dx < 0 ? 1 : -1;
        move.facing = facingOf(sx, 0);
        if (isHero(enemy.x + sx, enemy.y)) {
            move.attacks = true;
        } else if (isFreeCell(room, enemy.x + sx, enemy.y)) {
            stepTo(enemy.x + sx, enemy.y);
        } else if (dy == 0) {
            move.attacks = true;
        } else {
            // Blocked on the row: slip diagonally towards the hero's row.
            const int sy = dy > 0 ? -1 : 1;
            // A hero on the diagonal cell is not struck from here; the enemy only turns.
            if (!isHero(enemy.x + sx, enemy.y + sy) && isFreeCell(room, enemy.x + sx, enemy.y + sy))
                stepTo(enemy.x + sx, enemy.y + sy);
        }
    } else if (dy == 0) {
        // Both stand on one cell, so there is no direction to face and the old one stays.
        move.attacks = true;
    } else {
        const int sy = dy > 0 ? -1 : 1;
        move.facing = facingOf(0, sy);
        if (isHero(enemy.x, enemy.y + sy))
            move.attacks = true;
        else if (isFreeCell(room, enemy.x, enemy.y + sy))
            stepTo(enemy.x, enemy.y + sy);
    }
    return move;
}

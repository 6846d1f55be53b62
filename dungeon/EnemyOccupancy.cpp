/*
 * Counts living enemies per cell rather than flagging them, so two sharing a cell can leave one by
 * one.
 */
#include "dungeon/EnemyOccupancy.h"

#include "dungeon/GridRules.h"

EnemyOccupancy::EnemyOccupancy(const Room& counted) : room(counted) {
    for (const Enemy& enemy : room.enemies)
        if (enemy.hp > 0 && onGrid(enemy.x, enemy.y))
            ++living[enemy.y * roomSize + enemy.x];
}

bool EnemyOccupancy::isFree(int x, int y) const {
    // The floor test also rejects cells off the grid, so it must precede the index.
    return isFloorCell(room, x, y) && living[y * roomSize + x] == 0;
}

void EnemyOccupancy::move(int fromX, int fromY, int toX, int toY) {
    if (onGrid(fromX, fromY))
        --living[fromY * roomSize + fromX];
    if (onGrid(toX, toY))
        ++living[toY * roomSize + toX];
}

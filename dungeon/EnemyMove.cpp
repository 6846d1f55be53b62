/*
 * Binds the shared move rule to its two sources of free cells: one scans the room's enemies at
 * each question, the other reads counts kept per cell.
 */
#include "dungeon/EnemyMove.h"

EnemyMove chooseEnemyMove(const Room& room, const Enemy& enemy, int heroX, int heroY) {
    return chooseEnemyMove(enemy.x, enemy.y, enemy.dir, heroX, heroY,
                           [&](int x, int y) { return isFreeCell(room, x, y); });
}

EnemyMove chooseEnemyMove(const EnemyOccupancy& occupancy, const Enemy& enemy, int heroX,
                          int heroY) {
    return chooseEnemyMove(enemy.x, enemy.y, enemy.dir, heroX, heroY,
                           [&](int x, int y) { return occupancy.isFree(x, y); });
}

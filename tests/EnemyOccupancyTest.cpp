// The per-step count of living enemies answers every free-cell question as a search of the
// room's enemy list would, while enemies move off and onto shared cells.
#include "dungeon/EnemyOccupancy.h"
#include "dungeon/GridRules.h"

#include <gtest/gtest.h>

namespace {

Enemy livingAt(int x, int y) {
    Enemy enemy;
    enemy.x = x;
    enemy.y = y;
    enemy.hp = 4;
    return enemy;
}

void expectSameAsTheList(const EnemyOccupancy& occupancy, const Room& room) {
    for (int y = -1; y <= roomSize; ++y)
        for (int x = -1; x <= roomSize; ++x)
            EXPECT_EQ(occupancy.isFree(x, y), isFreeCell(room, x, y))
                << "(" << x << ", " << y << ")";
}

TEST(EnemyOccupancy, AnswersAsTheEnemyListDoesWhileEnemiesMove) {
    Room room;
    room.tiles[2 * roomSize + 2] = 0; // a hole
    room.enemies = {livingAt(3, 3), livingAt(3, 3), livingAt(5, 1), livingAt(-4, 9),
                    livingAt(6, 6)};
    room.enemies[4].hp = 0; // a corpse does not block
    EnemyOccupancy occupancy(room);
    expectSameAsTheList(occupancy, room);

    // One of two on a cell steps away: the cell stays taken by the other.
    struct Step {
        std::size_t enemy;
        int toX;
        int toY;
    };
    for (const Step& step : {Step{0, 4, 3}, Step{1, 3, 4}, Step{2, 4, 3}, Step{3, 0, 0}}) {
        Enemy& moving = room.enemies[step.enemy];
        occupancy.move(moving.x, moving.y, step.toX, step.toY);
        moving.x = step.toX;
        moving.y = step.toY;
        SCOPED_TRACE("after enemy " + std::to_string(step.enemy) + " moved");
        expectSameAsTheList(occupancy, room);
    }
}

} // namespace

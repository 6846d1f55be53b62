// The shipped dungeon's enemies never sit for ever diagonally beside a still hero across a hole,
// never able to step in beside him. The armoury (room 4), where a slime once did, is now whole,
// and the chase brings its slimes next to a hero waiting on any of its cells.
#include "checks/ChaseCheck.h"
#include "checks/DungeonCheck.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/GridRules.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int armoury = 4;

std::vector<Room> shippedRooms() {
    std::vector<Room> rooms;
    EXPECT_TRUE(parseDungeon(support::readFile(VALDRUNE_SOURCE_DIR "/assets/dungeon.json"), rooms));
    return rooms;
}

TEST(ShippedDungeon, NoEnemyCanWaitDiagonallyBesideTheHero) {
    const std::vector<Room> rooms = shippedRooms();
    ASSERT_FALSE(rooms.empty());
    for (int r = 0; r < int(rooms.size()); ++r) {
        const Room& room = rooms[r];
        for (const DiagonalWait& w : diagonalWaits(room, heroCells(room, arrivalsInto(rooms, r))))
            ADD_FAILURE() << "room " << r << ", enemy " << w.enemy << " on (" << w.enemyX << ", "
                          << w.enemyY << ") beside the hero on (" << w.heroX << ", " << w.heroY
                          << ")";
    }
}

TEST(ShippedArmoury, TheSlimesReachAHeroWaitingOnAnyCell) {
    const std::vector<Room> rooms = shippedRooms();
    ASSERT_GT(rooms.size(), std::size_t(armoury));
    const Room& room = rooms[armoury];
    ASSERT_FALSE(room.enemies.empty());
    for (const Enemy& enemy : room.enemies)
        for (int y = 0; y < room.h; ++y)
            for (int x = 0; x < room.w; ++x) {
                if (!isFloorCell(room, x, y) || (x == enemy.x && y == enemy.y))
                    continue;
                EXPECT_TRUE(chaseReachesHeroAlone(room, enemy, x, y))
                    << "the enemy from (" << enemy.x << ", " << enemy.y << ") and the hero on ("
                    << x << ", " << y << ")";
            }
}

} // namespace

// The shipped dungeon's armoury (room 4): its slime once sat forever diagonally beside a hero
// across a hole, never able to step in beside him. The room is now whole, and the chase brings
// the slime next to a hero waiting on any of its cells.
#include "dungeon/ChaseCheck.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/GridRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int armoury = 4;

TEST(ShippedArmoury, TheSlimeReachesAHeroWaitingOnAnyCell) {
    std::ifstream file(VALDRUNE_SOURCE_DIR "/assets/dungeon.json");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<Room> rooms;
    ASSERT_TRUE(parseDungeon(text.str(), rooms));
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

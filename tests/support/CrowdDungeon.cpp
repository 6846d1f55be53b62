#include "support/CrowdDungeon.h"

#include "support/DungeonJson.h"

#include <vector>

namespace support {

std::string heldUpCrowd(int enemies) {
    constexpr int goal = 10;
    constexpr int facingHero = 3; // toward x - 1
    std::vector<JsonObject> crowd;
    crowd.push_back(enemy(2, 0, 0, facingHero));
    for (int i = 1; i < enemies; ++i)
        crowd.push_back(enemy(3 + i % 4, 0, 0, facingHero));
    return dungeon({room(7, 7).with("objects", {object(6, 6, goal)}).with("enemies", crowd)});
}

} // namespace support

#include "support/CrowdDungeon.h"

#include "support/DungeonJson.h"

#include <vector>

namespace support {

std::string heldUpCrowd(int enemies) {
    constexpr int goal = 10;
    constexpr int facingHero = 3; // toward x - 1
    // The one in front comes last in the list, so that a search of the list for the cell ahead
    // of the crowd goes through all of it.
    std::vector<JsonObject> crowd(enemies - 1, enemy(3, 0, 0, facingHero));
    crowd.push_back(enemy(2, 0, 0, facingHero));
    return dungeon({room(7, 7).with("objects", {object(6, 6, goal)}).with("enemies", crowd)});
}

} // namespace support

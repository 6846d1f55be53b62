/*
 * Counts each room's enemies that have hit points left and warns, at the room's enemies list, when
 * the count passes the limit: 20000 stay silent, 20001 do not.
 */
#include "checks/CrowdCheck.h"

void warnAboutCrowds(const std::vector<Room>& rooms, DungeonReport& report) {
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        std::size_t living = 0;
        for (const Enemy& enemy : rooms[r].enemies)
            living += enemy.hp > 0 ? 1 : 0;
        if (living > enemiesMovedAtSpeed)
            report.warn(DocumentSpot::ofRoom(int(r), "enemies"),
                        std::to_string(living) + " living enemies: more than " +
                            std::to_string(enemiesMovedAtSpeed) +
                            " in one room slow every step of play below full speed");
    }
}

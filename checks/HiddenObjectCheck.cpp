#include "checks/HiddenObjectCheck.h"

#include "checks/CellName.h"

bool isDrawnOnFloor(int type) {
    return type >= Key && type <= Goal && type != FirstWeapon;
}

void warnAboutHiddenObjects(const std::vector<Room>& rooms, std::vector<std::string>& warnings) {
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const Room& room = rooms[r];
        const std::string roomName = "room " + std::to_string(r);
        for (std::size_t i = 0; i < room.objects.size(); ++i) {
            const RoomObject& object = room.objects[i];
            if (!isDrawnOnFloor(object.type))
                warnings.push_back(roomName + ", object " + std::to_string(i) + ": type " +
                                   std::to_string(object.type) + " at " +
                                   cellName(object.x, object.y) +
                                   " is never drawn on the floor: the player cannot see it");
        }
        for (std::size_t i = 0; i < room.enemies.size(); ++i) {
            const Enemy& enemy = room.enemies[i];
            // A drop falls where its enemy dies; one that never dies drops nothing.
            if (enemy.hp <= 0 || enemy.dropType == noDrop || isDrawnOnFloor(enemy.dropType))
                continue;
            warnings.push_back(roomName + ", enemy " + std::to_string(i) + " at " +
                               cellName(enemy.x, enemy.y) + ": its drop, type " +
                               std::to_string(enemy.dropType) +
                               ", is never drawn on the floor: the player cannot see it");
        }
    }
}

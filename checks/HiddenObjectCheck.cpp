/*
 * Reports items the player could not see: objects lying on a room's floor and drops that enemies
 * will leave there. One pass over the rooms puts both through the same drawn-or-not test, and each
 * failure becomes a warning carrying its room, its index in the list, the key concerned and the
 * cell.
 */
#include "checks/HiddenObjectCheck.h"

#include "checks/CellName.h"

bool isDrawnOnFloor(int type) {
    // The test is a range with one hole, so it depends on Key and Goal staying the lowest and
    // highest drawn types; a type numbered past Goal counts as hidden until the bound moves.
    return type >= ObjectType::Key && type <= ObjectType::Goal && type != ObjectType::FirstWeapon;
}

void warnAboutHiddenObjects(const std::vector<Room>& rooms, DungeonReport& report) {
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const Room& room = rooms[r];
        for (std::size_t i = 0; i < room.objects.size(); ++i) {
            const RoomObject& object = room.objects[i];
            if (!isDrawnOnFloor(object.type))
                report.warn(DocumentSpot::ofElement(int(r), "objects", int(i), "type"),
                            "type " + std::to_string(object.type) + " at " +
                                cellName(object.x, object.y) +
                                " is never drawn on the floor: the player cannot see it",
                            {{int(r), object.x, object.y}});
        }
        for (std::size_t i = 0; i < room.enemies.size(); ++i) {
            const Enemy& enemy = room.enemies[i];
            // A drop falls where its enemy dies; one that never dies drops nothing.
            if (enemy.hp <= 0 || enemy.dropType == noDrop || isDrawnOnFloor(enemy.dropType))
                continue;
            report.warn(DocumentSpot::ofElement(int(r), "enemies", int(i), "object"),
                        "its drop, type " + std::to_string(enemy.dropType) +
                            ", falling where it dies (from " + cellName(enemy.x, enemy.y) +
                            "), is never drawn on the floor: the player cannot see it",
                        {{int(r), enemy.x, enemy.y}});
        }
    }
}

#pragma once

#include "dungeon/DungeonCheck.h"
#include "dungeon/Room.h"

#include <string>
#include <vector>

// Whether the enemies' chase brings each living enemy of the room next to (or onto) a hero who
// stands still on the given cell: the room's enemies move together, in list order and on their
// own timers, as they do in play. One flag per element of room.enemies; dead ones stay false.
std::vector<bool> chaseReachesHero(const Room& room, int heroX, int heroY);

// Whether the one enemy, alone in the room, would be brought next to the hero standing still.
bool chaseReachesHeroAlone(const Room& room, const Enemy& enemy, int heroX, int heroY);

// Adds a warning for each living enemy the chase never brings to the hero from any arrival cell
// of its room: the player has to find it, and in a room left early it never fights at all.
void warnAboutStalledEnemies(const std::vector<Room>& rooms, std::vector<std::string>& warnings);

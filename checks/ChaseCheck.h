#pragma once

#include "checks/DungeonCheck.h"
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
void warnAboutStalledEnemies(const std::vector<Room>& rooms, DungeonReport& report);

// A place where an enemy stops for ever beside a hero standing still diagonally from it: the
// enemy on (enemyX, enemyY) heads along its row, finds the hole (holeX, holeY) there and, its
// slip round the block being the hero's own cell, neither moves nor strikes.
struct DiagonalWait {
    std::size_t enemy = 0; // its index in room.enemies
    int enemyX = 0;
    int enemyY = 0;
    int holeX = 0;
    int holeY = 0;
    int heroX = 0;
    int heroY = 0;
};

// The cells of the room the hero can stand on, walking from the given arrival cells over the floor
// (stairs carry him on, so he never stands on one he did not arrive on). Indexed y * 7 + x.
std::vector<bool> heroCells(const Room& room, const std::vector<Arrival>& arrivals);

// The cells each enemy of the room can be led onto by a hero standing on any of heroCells at each
// of its decisions, with the other living enemies standing in its way wherever they can be led
// themselves. One set per element of room.enemies, indexed y * 7 + x; a dead one's is empty.
std::vector<std::vector<bool>> enemyCells(const Room& room, const std::vector<bool>& heroCells);

// Every place where a living enemy can come to wait for ever diagonally beside a hero standing on
// one of heroCells, enemy by enemy, then by the enemy's cell and the hero's.
std::vector<DiagonalWait> diagonalWaits(const Room& room, const std::vector<bool>& heroCells);

// Adds a warning for each living enemy that can come to wait for ever diagonally beside a hero on
// a cell he can reach from the room's arrivals: a hole on its row, next to the hero's column.
void warnAboutDiagonalWaits(const std::vector<Room>& rooms, DungeonReport& report);

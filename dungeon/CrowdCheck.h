#pragma once

#include "dungeon/Room.h"

#include <cstddef>
#include <string>
#include <vector>

// Living enemies one room may hold and still be played at full speed on a slow machine: every
// step of play passes over all of them once, and redraws them when one moves. 100,000 cost about
// 1.5 ms a step here, against the 12.5 ms a step may take.
constexpr std::size_t enemiesMovedAtSpeed = 50000;

// Adds a warning for each room with more living enemies than that.
void warnAboutCrowds(const std::vector<Room>& rooms, std::vector<std::string>& warnings);

#pragma once

#include "checks/DungeonCheck.h"
#include "dungeon/Room.h"

#include <cstddef>
#include <string>
#include <vector>

// Living enemies one room may hold and still be played at full speed on a machine ten times
// slower than the one the figures come from: every step of play passes over all of them once, and
// redraws them when one moves. There, 16,000 held up behind one cost 0.3 ms a step and 64,000
// 0.9 ms (bench/README.md), against the 12.5 ms a step may take.
constexpr std::size_t enemiesMovedAtSpeed = 20000;

// Adds a warning for each room with more living enemies than that.
void warnAboutCrowds(const std::vector<Room>& rooms, DungeonReport& report);

#pragma once

#include "checks/DungeonCheck.h"
#include "dungeon/HeroMove.h"

#include <array>
#include <vector>

// Walks the hero over a room once its enemies are fought, breadth first from the arrivals that lie
// on the grid, carrying keys keys: onMove hears every move tried from each cell reached, and ends
// the walk by returning true. Fills reached (by y * 7 + x); true when onMove ended the walk.
template <typename OnMove>
bool walkFoughtRoom(const Room& room, const std::vector<Arrival>& arrivals, int keys,
                    std::array<bool, roomCells>& reached, OnMove onMove) {
    std::vector<int> queue;
    const auto add = [&](int x, int y) {
        if (onGrid(x, y) && !reached[y * roomSize + x]) {
            reached[y * roomSize + x] = true;
            queue.push_back(y * roomSize + x);
        }
    };
    for (const Arrival& arrival : arrivals)
        add(arrival.x, arrival.y);
    const FoughtRoomView view{room};
    for (std::size_t next = 0; next < queue.size(); ++next)
        for (int dir = 0; dir < directionCount; ++dir) {
            const HeroMove move =
                chooseHeroMove(view, queue[next] % roomSize, queue[next] / roomSize, dir, keys);
            if (onMove(move))
                return true;
            if (move.kind == HeroMove::Kind::Walk)
                add(move.toX, move.toY);
        }
    return false;
}

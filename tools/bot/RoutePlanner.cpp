/*
 * Runs Dijkstra's algorithm over the cells of all rooms, with the links as edges between rooms. A
 * plan fills two flat tables indexed by place: the cheapest cost and the first press of that
 * route. The queries only read these tables, so their answers hold for the last plan and go stale
 * once the hero or the rooms change.
 */
#include "tools/bot/RoutePlanner.h"

#include <queue>
#include <utility>

// Before the first plan roomCount is 0, so every place is refused and the queries never index the
// empty tables.
bool RoutePlanner::valid(Place place) const {
    return place.room >= 0 && place.room < roomCount && onGrid(place.x, place.y);
}

bool RoutePlanner::reachable(Place place) const {
    return cost(place) < unreachable;
}

int RoutePlanner::cost(Place place) const {
    return valid(place) ? costs[static_cast<std::size_t>(index(place))] : unreachable;
}

int RoutePlanner::firstMove(Place place) const {
    return valid(place) ? firstMoves[static_cast<std::size_t>(index(place))] : -1;
}

void RoutePlanner::plan(const std::vector<Room>& rooms, Place from, int keys,
                        const CellCost& cellCost) {
    roomCount = static_cast<int>(rooms.size());
    costs.assign(static_cast<std::size_t>(roomCount * roomCells), unreachable);
    firstMoves.assign(costs.size(), -1);
    if (!valid(from))
        return;

    using Entry = std::pair<int, int>; // cost, place index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    costs[static_cast<std::size_t>(index(from))] = 0;
    open.push({0, index(from)});

    const auto reach = [&](Place to, int newCost, int move) {
        if (!valid(to))
            return;
        const auto at = static_cast<std::size_t>(index(to));
        // A tie keeps the route found first.
        if (newCost >= costs[at])
            return;
        costs[at] = newCost;
        firstMoves[at] = move;
        open.push({newCost, index(to)});
    };

    while (!open.empty()) {
        const auto [here, at] = open.top();
        open.pop();
        // A cell is queued again whenever its cost drops; its older, dearer entries end here.
        if (here > costs[static_cast<std::size_t>(at)])
            continue;
        // Undoes index(): with 7 x 7 rooms, 66 is room 1, x 66 % 7 = 3, y 17 / 7 = 2.
        const Place place{at / roomCells, at % roomSize, (at % roomCells) / roomSize};
        const Room& room = rooms[static_cast<std::size_t>(place.room)];
        const bool start = at == index(from);
        const int inherited = firstMoves[static_cast<std::size_t>(at)];

        for (int dir = 0; dir < directionCount; ++dir) {
            const int move = start ? dir : inherited;
            const int nx = place.x + stepX[dir];
            const int ny = place.y + stepY[dir];
            if (isFloorCell(room, nx, ny)) {
                const int extra = cellCost(place.room, nx, ny);
                if (extra < 0)
                    continue;
                // Stepping onto a walk-on passage reaches its target, not the cell itself; extra
                // is that of the cell stepped on, and the landing cell adds none.
                const RoomLink* stairs = firstLinkAt(room, nx, ny);
                if (stairs && stairs->type == WalkOn) {
                    reach({stairs->targetRoom, stairs->targetX, stairs->targetY},
                          here + 1 + extra + passageCost, move);
                } else {
                    reach({place.room, nx, ny}, here + 1 + extra, move);
                }
                continue;
            }
            // The way is blocked: pushing takes the link on this edge, if any.
            const RoomLink* link = firstLinkToward(room, place.x, place.y, dir);
            if (!link)
                continue;
            int price = here + 1 + passageCost;
            // By default a locked door costs 1 + 2 + 30 = 33, so an open detour costing 32 is
            // preferred.
            if (link->type == LockedDoor) {
                if (keys <= 0)
                    continue;
                price += lockedDoorCost;
            }
            reach({link->targetRoom, link->targetX, link->targetY}, price, move);
        }
    }
}

/*
 * Finds cheapest routes from one cell to the cells of every room with Dijkstra's algorithm. plan
 * takes the cheapest queued cell and follow prices each press from it, using pressFrom for the
 * move rule; reach stores an improvement and queues it. Cost, first press and keys left sit in
 * parallel arrays under the same index, and the queries read them until the next plan.
 */
#include "tools/bot/RoutePlanner.h"

#include <queue>
#include <utility>

// Before the first plan roomCount is 0, so no place is valid and the queries give their fallback
// values.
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

int RoutePlanner::keysLeft(Place place) const {
    return valid(place) ? keysLeftAt[static_cast<std::size_t>(index(place))] : 0;
}

void RoutePlanner::plan(const std::vector<Room>& rooms, Place from, int keys,
                        const CellCost& cellCost) {
    roomCount = static_cast<int>(rooms.size());
    costs.assign(static_cast<std::size_t>(roomCount * roomCells), unreachable);
    firstMoves.assign(costs.size(), -1);
    keysLeftAt.assign(costs.size(), 0);
    open = {};
    if (!valid(from))
        return;
    reach(from, 0, -1, keys);
    while (!open.empty()) {
        const auto [here, at] = open.top();
        open.pop();
        // A cell is queued again whenever it gets cheaper: queued at 9 and then at 5, its entry of
        // 9 is stale and skipped here.
        if (here > costs[static_cast<std::size_t>(at)])
            continue;
        const Place place{at / roomCells, at % roomSize, (at % roomCells) / roomSize};
        for (int dir = 0; dir < directionCount; ++dir)
            follow(rooms, place, dir, at == index(from), cellCost);
    }
}

void RoutePlanner::follow(const std::vector<Room>& rooms, Place place, int dir, bool start,
                          const CellCost& cellCost) {
    const auto at = static_cast<std::size_t>(index(place));
    // Later cells inherit the first press of their route, so firstMove needs no walk back to the
    // start.
    const int move = start ? dir : firstMoves[at];
    const Press press = pressFrom(rooms, place, dir, keysLeftAt[at], doorKeys);
    const HeroMove& step = press.move;
    if (!step.moves())
        return;
    int price = costs[at] + 1;
    // A push enters no neighbouring cell, so cellCost is not asked about one.
    if (step.kind != HeroMove::Kind::Push) {
        const int extra = cellCost(place.room, place.x + stepX[dir], place.y + stepY[dir]);
        if (extra < 0)
            return;
        price += extra;
    }
    // With the default costs, pushing through a locked door into another room from a cell of cost
    // 10 gives 10 + 1 + 2 + 30 = 43.
    if (step.leavesRoom())
        price += passageCost;
    if (step.opensDoor)
        price += lockedDoorCost;
    reach(press.to, price, move, press.keysLeft);
}

RoutePlanner::Press RoutePlanner::pressFrom(const std::vector<Room>& rooms, Place from, int dir,
                                            int keys, const LockedDoorKeys& doorKeys) {
    // Enemies are fought on the way, so only the floor decides where a step goes.
    const Room& room = rooms[static_cast<std::size_t>(from.room)];
    Press press;
    press.move = chooseHeroMove(FoughtRoomView{room}, from.x, from.y, dir, keys, doorKeys);
    press.to = {press.move.leavesRoom() ? press.move.toRoom : from.room, press.move.toX,
                press.move.toY};
    press.keysLeft = keys - press.move.keysUsed;
    return press;
}

void RoutePlanner::reach(Place to, int newCost, int move, int keys) {
    if (!valid(to))
        return;
    const auto at = static_cast<std::size_t>(index(to));
    // On equal cost the route found first stays, together with its first press and keys left.
    if (newCost >= costs[at])
        return;
    costs[at] = newCost;
    firstMoves[at] = move;
    keysLeftAt[at] = keys;
    open.push({newCost, index(to)});
}

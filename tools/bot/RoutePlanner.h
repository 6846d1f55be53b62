#pragma once

#include "dungeon/HeroMove.h"

#include <functional>
#include <queue>
#include <utility>
#include <vector>

// Where the hero can get to from where it stands, and by which first key press: a cheapest-route
// search over the cells of every room, joined by the rooms' links as the turn loop takes them
// (walk-on passages by stepping onto their cell, the others by pushing against the room's edge
// from the link's cell, locked doors only while a key is left), by the hero's own move rule.
class RoutePlanner {
  public:
    // A place the hero can stand: a cell of a room.
    struct Place {
        int room = 0;
        int x = 0;
        int y = 0;
    };

    // Extra cost of entering a cell, or a negative value to keep out of it (a wall cell, or an
    // object the hero should not pick up). Consulted for floor cells only.
    using CellCost = std::function<int(int room, int x, int y)>;

    // Costs of the moves; a step costs 1 plus what cellCost adds.
    // Opening a locked door costs lockedDoorCost: what it shuts behind it or uses up may be
    // needed elsewhere.
    int lockedDoorCost = 30;
    int passageCost = 2;
    LockedDoorKeys doorKeys = lockedDoorKeys; // what the play's locked doors ask for

    // Searches from the hero's place; keys is the number of keys carried.
    void plan(const std::vector<Room>& rooms, Place from, int keys, const CellCost& cellCost);

    // Whether the place was reached by the last plan.
    bool reachable(Place place) const;
    // The cost of the cheapest route to the place (unreachable: a very large number).
    int cost(Place place) const;
    // The first key press of the cheapest route to the place (0 up, 1 down, 2 right, 3 left, as
    // the game's directions), or -1 when the place is the start or unreachable.
    int firstMove(Place place) const;
    // The keys still carried on arriving there by the cheapest route.
    int keysLeft(Place place) const;

    static constexpr int unreachable = 1 << 29;

    // One press as the planner follows it: where it leads and the keys left then.
    struct Press {
        HeroMove move;
        Place to;
        int keysLeft = 0;
    };
    // The press toward dir from the place with keys carried, enemies taken as fought; its move
    // says whether it goes anywhere.
    static Press pressFrom(const std::vector<Room>& rooms, Place from, int dir, int keys,
                           const LockedDoorKeys& doorKeys = lockedDoorKeys);

  private:
    int index(Place place) const { return place.room * roomCells + place.y * roomSize + place.x; }
    bool valid(Place place) const;
    // Offers the place the press toward dir leads to from a place taken from the queue.
    void follow(const std::vector<Room>& rooms, Place place, int dir, bool start,
                const CellCost& cellCost);
    // Keeps the route to the place when it is the cheapest yet, and queues the place.
    void reach(Place to, int newCost, int move, int keys);

    using Entry = std::pair<int, int>; // cost, place index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    int roomCount = 0;
    std::vector<int> costs;
    std::vector<int> firstMoves;
    std::vector<int> keysLeftAt;
};

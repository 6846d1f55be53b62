#pragma once

#include "dungeon/GridRules.h"

#include <array>
#include <unordered_set>
#include <vector>

// The questions the checker asks about links again and again, answered from tables built once:
// a room may hold tens of thousands of links, and scanning them for every cell and every link
// would take minutes.
class LinkLookup {
  public:
    explicit LinkLookup(const std::vector<Room>& rooms);

    // The first link leaving (x, y) of room over the edge dir, or null (as firstLinkToward).
    const RoomLink* toward(int room, int x, int y, int dir) const;
    // The first link starting at (x, y) of room whatever its edge, or null (as firstLinkAt).
    const RoomLink* at(int room, int x, int y) const;
    // True when a link of room starting at (x, y) leads to targetRoom.
    bool leadsFrom(int room, int x, int y, int targetRoom) const;
    // The index of a link in its room's list.
    int indexOf(int room, const RoomLink* link) const;

  private:
    struct Table {
        std::array<int, roomCells> at;
        std::array<std::array<int, 4>, roomCells> toward;
    };

    const std::vector<Room>& rooms;
    std::vector<Table> tables;
    std::unordered_set<long long> targets; // (room, cell, target room) of every link
};

#pragma once

#include "dungeon/Room.h"

#include <array>

// How many living enemies stand on each cell of a room, kept up to date while they move, so that
// asking whether a cell is free costs the same however crowded the room is. Enemies off the grid
// are not counted: no one can step there anyway.
class EnemyOccupancy {
  public:
    // Counts the living enemies of the room as they stand now.
    explicit EnemyOccupancy(const Room& room);

    // True when a figure may step onto (x, y) of the counted room: floor, and no living enemy.
    bool isFree(int x, int y) const;
    // One living enemy went from one cell to another.
    void move(int fromX, int fromY, int toX, int toY);

  private:
    const Room& room;
    std::array<int, roomCells> living{};
};

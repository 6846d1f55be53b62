#pragma once

#include "dungeon/Room.h"

#include <cstddef>

// The rules of the dungeon's grid, shared by the play, the checker and the bot, so that a rule
// changed here changes for all of them.

// Directions, as the hero's and the enemies' facings and the links' edges use them.
enum Direction : int {
    TowardYMinus = 0, // up on the keyboard
    TowardYPlus = 1,  // down
    TowardXPlus = 2,  // right
    TowardXMinus = 3, // left
};
constexpr int directionCount = 4;
// The step of each direction.
constexpr int stepX[directionCount] = {0, 0, 1, -1};
constexpr int stepY[directionCount] = {-1, 1, 0, 0};

// The facing of a step by (sx, sy): a step along the row wins.
inline int facingOf(int sx, int sy) {
    if (sx == 1)
        return TowardXPlus;
    if (sx == -1)
        return TowardXMinus;
    return sy == -1 ? TowardYMinus : TowardYPlus;
}

// The facing of a figure that has died (the lying sprite).
constexpr int deadFacing = 4;

// Link types: how a link is taken and how it is drawn.
enum LinkType : int {
    Passage = 1,    // pushed through from its cell; shown as an opening in the wall
    WalkOn = 2,     // taken by stepping onto its cell
    Door = 3,       // pushed through; shown as a door
    LockedDoor = 4, // as a door, once a carried key opens it (it stays open)
};
// The number of link types, type 0 (none of the above) counted: the locked door is the last.
constexpr int linkTypeCount = LockedDoor + 1;

// Seconds between two moves or turns of an enemy, and between two of its attacks.
constexpr double enemyMoveDelay = 0.8;
constexpr double enemyAttackDelay = 1.2;

// True when (x, y) lies in the 7 x 7 grid.
inline bool onGrid(int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(roomSize) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(roomSize);
}

// True when (x, y) lies in the grid and its tile is floor.
inline bool isFloorCell(const Room& room, int x, int y) {
    return onGrid(x, y) && room.tiles[y * roomSize + x] == 1;
}

// The first link leaving (x, y) over the edge dir, or null: the one a push takes.
template <typename RoomType>
auto firstLinkToward(RoomType& room, int x, int y, int dir) -> decltype(&room.links[0]) {
    for (auto& link : room.links)
        if (link.x == x && link.y == y && link.dir == dir)
            return &link;
    return nullptr;
}

// The first link starting at (x, y) whatever its edge, or null: the one a walk-on cell takes.
template <typename RoomType>
auto firstLinkAt(RoomType& room, int x, int y) -> decltype(&room.links[0]) {
    for (auto& link : room.links)
        if (link.x == x && link.y == y)
            return &link;
    return nullptr;
}

// The living enemy on (x, y), or null (the dead stay in the room as corpses).
template <typename RoomType>
auto livingEnemyAt(RoomType& room, int x, int y) -> decltype(&room.enemies[0]) {
    for (auto& enemy : room.enemies)
        if (enemy.hp > 0 && enemy.x == x && enemy.y == y)
            return &enemy;
    return nullptr;
}

// True when a figure may step onto (x, y): floor, and no living enemy on it.
inline bool isFreeCell(const Room& room, int x, int y) {
    return isFloorCell(room, x, y) && !livingEnemyAt(room, x, y);
}

// The facing the hero has after taking the link: a passage, or a walk-on cell stepped onto, turns
// the hero to look into the room (right when it came through the x - 1 edge, down otherwise); a
// push through anything else keeps the push's facing, which is the link's edge.
inline int arrivalFacing(const RoomLink& link, bool pushed) {
    const bool turns = pushed ? link.type == Passage : link.type == WalkOn;
    if (!turns)
        return link.dir;
    return link.dir == TowardXMinus ? TowardXPlus : TowardYPlus;
}

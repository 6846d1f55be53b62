#pragma once

#include "dungeon/Room.h"

#include <SFML/Graphics/VertexArray.hpp>

#include <vector>

// A point on the 256 x 192 screen.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The isometric view: the top-left corner of the 32-pixel-wide box a cell's floor, walls and
// figures are drawn in. Each step toward x + 1 goes 16 right and 8 down, toward y + 1 16 left and
// 8 down.
inline ScreenPoint cellCorner(int x, int y) {
    return {16 * (x - y) + 112, 8 * (x + y)};
}

// How far below its cell's corner a figure is drawn: its feet then stand on the floor's middle.
constexpr int figureDrop = 12;

// Whether a link of the type leaving over the edge dir shows on a cell that carries that edge's
// wall (toward x - 1 or y - 1) or lies on that front edge of the room. Types outside 0..4 show as
// a plain wall on the back walls and as nothing on the front edges.
bool edgeShowsLink(int dir, int type);

// Whether a link of the type leaving over the edge dir replaces its cell's floor (the stairs of a
// walk-on passage), which shows it wherever the cell lies.
bool linkLeavesFloorOut(int dir, int type);

// What the drawing shows of a link: the link itself, only its cell's floor (the link unseen), or
// nothing at all on its cell (stairs that replace the floor but have no picture there: an
// invisible cell the hero can still step on). Judged from the link's cell and edge as the room
// is drawn: the first link on a cell and edge is the one drawn, and any link of the cell can drop
// its floor.
enum class LinkSight { Shown, FloorOnly, Nothing };
LinkSight linkSight(const Room& room, const RoomLink& link);

// Appends one icon quad per carried object, in slots 16 pixels apart from x 64.
void addInventoryRow(sf::VertexArray& roomLayer, const std::vector<RoomObject>& inventory);

// Appends one white quad at (x, y) of size w x h, textured from the sheet corner (u, v).
void addQuad(sf::VertexArray& array, int x, int y, int u, int v, int w, int h);

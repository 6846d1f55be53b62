#include "dungeon/Room.h"

// Skeleton: filled in by the dungeon work.
void Room::build(sf::VertexArray&, sf::VertexArray&) const {}
void addInventoryRow(sf::VertexArray&, const std::vector<RoomObject>&) {}
void addQuad(sf::VertexArray&, int, int, int, int, int, int) {}

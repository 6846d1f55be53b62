#pragma once

#include "dungeon/Room.h"

#include <string>
#include <vector>

// How the rooms connect, as Graphviz dot text ("dot -Tpng map.dot -o map.png" draws it): one box
// per room with its number, message and the keys lying or dropped in it, one arrow per passage
// from its cell to the cell it leads to; locked doors are red and dashed, the start room is bold.
std::string roomMapDot(const std::vector<Room>& rooms);

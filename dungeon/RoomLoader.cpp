#include "data/DStream.h"
#include "dungeon/Room.h"

// Skeleton: filled in by the dungeon work.
bool loadRooms(DStream&, std::vector<Room>&) { return false; }

#pragma once

#include "data/AssetLimits.h"

#include <cstddef>

// The most a dungeon file may hold. The shipped dungeon is 12 KB with 22 rooms and messages of at
// most 42 characters; the limits leave every real file a wide margin and keep a hostile one from
// filling memory or freezing the start. A file beyond any of them is refused as a whole.
// Bytes of dungeon.json after unpacking: the cap the data stream puts on the entry, so a file
// from disk meets the same one.
constexpr std::size_t dungeonSizeLimit = std::size_t(otherEntryLimit);
constexpr std::size_t dungeonRoomLimit = 1000;
constexpr std::size_t messageLengthLimit = 256; // characters (bytes); the screen shows 42

#pragma once

#include <cstddef>

// The most a dungeon file may hold. The shipped dungeon is 12 KB with 22 rooms and messages of at
// most 42 characters; the limits leave every real file a wide margin and keep a hostile one from
// filling memory or freezing the start. A file beyond any of them is refused as a whole.
constexpr std::size_t dungeonSizeLimit = 1 << 20; // bytes of dungeon.json, after unpacking
constexpr std::size_t dungeonRoomLimit = 1000;
constexpr std::size_t messageLengthLimit = 256; // characters (bytes); the screen shows 42

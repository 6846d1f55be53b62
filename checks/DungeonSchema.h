#pragma once

#include <string>

// A JSON Schema (draft 2020-12) of the dungeon format, made from the checker's own key table:
// each element's keys with their JSON types, ranges and what an absent one reads as, the required
// keys, and no others, so an editor completes keys and flags a mistake as it is typed. A message
// is limited to the characters the screen fits and the font has.
std::string dungeonSchema();

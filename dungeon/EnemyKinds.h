#pragma once

#include "dungeon/Room.h"
#include "ui/SpriteSheet.h"

#include <array>
#include <iterator>

// One kind of enemy: its name in the dungeon's comments, its start values and its pictures.
struct EnemyKind {
    const char* name;
    EnemyStats stats;
    std::array<spriteSheet::Region, 4> facings; // by Direction
    spriteSheet::Region corpse;
};

// Every enemy kind, indexed by the enemies' "type". A new kind is a row here and its sprites.
constexpr EnemyKind enemyKinds[] = {
    {"slime", {4, 1, 2, 4}, spriteSheet::enemies[0], spriteSheet::enemyCorpses[0]},
    {"skeleton", {12, 3, 2, 12}, spriteSheet::enemies[1], spriteSheet::enemyCorpses[1]},
    {"warden", {18, 4, 3, 18}, spriteSheet::enemies[2], spriteSheet::enemyCorpses[2]},
};
constexpr int enemyKindCount = static_cast<int>(std::size(enemyKinds));

static_assert(enemyKindCount == static_cast<int>(spriteSheet::enemies.size()),
              "every enemy kind has its facings on the sprite sheet");
static_assert(enemyKindCount == static_cast<int>(spriteSheet::enemyCorpses.size()),
              "every enemy kind has its corpse on the sprite sheet");

// Whether type names a kind; other types start dead and are never drawn. Tested unsigned so that
// negative types fall outside too.
constexpr bool isEnemyKind(int type) {
    return static_cast<unsigned>(type) < static_cast<unsigned>(enemyKindCount);
}

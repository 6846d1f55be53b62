#pragma once

#include "data/AssetNames.h"

// The sounds; the value is the index of the buffer in the sound bank's buffers, and the int
// Game::playSound takes. Scoped, so that Move or Error name nothing by themselves.
namespace SoundId {
enum Id : int {
    Error = 0,
    LevelUp = 1,
    Hit = 2,
    Miss = 3,
    Move = 4,
    Potion = 5,
    Dead = 6,
    Take = 7,
};
} // namespace SoundId

constexpr int soundCount = static_cast<int>(asset::soundStems.size());
static_assert(SoundId::Take + 1 == soundCount, "one file name per sound, the last id the last");

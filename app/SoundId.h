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

constexpr int soundCount = 8;
static_assert(soundCount == int(asset::soundStems.size()), "one file name per sound");

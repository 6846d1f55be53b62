#pragma once

#include "app/SoundId.h"

#include <SFML/Audio.hpp>

#include <array>

// How many sounds can play at once.
constexpr int soundChannelCount = 6;

// The eight sound buffers and the six channels that play them. Making the first of them opens the
// audio device, so the Game makes the bank only when the first sound is asked for. The
// channels are declared after the buffers so that each goes before the buffer it plays.
struct SoundBank {
    std::array<sf::SoundBuffer, soundCount> buffers; // indexed by SoundId
    std::array<sf::Sound, soundChannelCount> channels;
};

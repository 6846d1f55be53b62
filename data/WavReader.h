#pragma once

#include "data/AssetLimits.h"

#include <SFML/Config.hpp>
#include <SFML/System/InputStream.hpp>

#include <cstddef>
#include <vector>

// The samples of a sound, ready for sf::SoundBuffer::loadFromSamples.
struct WavSamples {
    std::vector<sf::Int16> samples; // interleaved when there are two channels
    unsigned channelCount = 0;
    unsigned sampleRate = 0;
};

// Decodes a whole RIFF/WAVE file of 16-bit PCM, mono or stereo, as the synthesiser writes it.
// False for any other format, for a file cut short, and for a data chunk that claims more bytes
// than the file holds or more samples than soundSampleLimit; nothing is allocated from a claim
// that has not been checked against the bytes present.
bool decodeWav(const unsigned char* bytes, std::size_t size, WavSamples& sound);

// Reads the stream's current entry whole (refusing one over soundEntryLimit bytes) and decodes it.
bool readWav(sf::InputStream& stream, WavSamples& sound);

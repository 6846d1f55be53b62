#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Every cap the game and the pack tool put on what they read. Each is far above what the shipped
// data needs, so only a file made to hurt reaches one; it is refused before a byte of it is read.

constexpr std::int64_t kibibyte = 1024;
constexpr std::int64_t mebibyte = 1024 * kibibyte;

// The most samples (over all channels) a sound may hold: about 24 seconds of mono at 44.1 kHz,
// sixteen times the longest sound the synthesiser can make (1.5 seconds).
constexpr std::size_t soundSampleLimit = std::size_t(1) << 20;

// The largest entry, in the bytes a whole read delivers (a compressed entry's unpacked size), by
// what the game makes of it. The shipped pictures are under 7 KiB, the sounds under 100 KiB and
// the dungeon about 12 KiB.
constexpr std::int64_t pictureEntryLimit = 256 * kibibyte; // *.png
// *.wav: the samples at their limit plus room for the chunks around them.
constexpr std::int64_t soundEntryLimit = std::int64_t(soundSampleLimit) * 2 + 64 * kibibyte;
constexpr std::int64_t otherEntryLimit = 1 * mebibyte; // dungeon.json and anything else

// The most entries a pack may hold; the shipped pack has 17. A walk over this many headers takes
// a tenth of a second, while a sparse file of empty entries can hold hundreds of millions.
constexpr std::int64_t packEntryLimit = std::int64_t(1) << 20;

// The entry cap for a file of this name.
std::int64_t entrySizeLimit(const std::string& name);

// A picture's sides and pixels as its header declares them, checked before it is decoded: the
// largest shipped picture is 450 pixels wide and holds 74,016 pixels (4 bytes each once decoded).
constexpr std::uint32_t pictureSideLimit = 4096;
constexpr std::uint32_t picturePixelLimit = 1024 * 1024;

// The window icon is handed to the window system only up to this side; the X server refuses an
// icon property larger than its request limit. We ship 32 x 32.
constexpr std::uint32_t iconSideLimit = 128;

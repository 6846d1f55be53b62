#pragma once

#include <array>
#include <string>

// The names of the files the game reads from its data (data.pak or the data folder). The game,
// the pack tool, the art generator and the tests all take them from here.
namespace asset {

constexpr const char* icon = "valdrune.png";
constexpr const char* font = "font.png";
constexpr const char* animFont = "fontanim.png";
constexpr const char* title = "title.png";
constexpr const char* band = "band.png";
constexpr const char* intro = "intro.png";
constexpr const char* win = "win.png";
constexpr const char* sprites = "sprites.png";
constexpr const char* dungeon = "dungeon.json";

// The sounds by their stem, in SoundId order: the source is "sounds/<stem>.txt", the data
// "<stem>.wav".
constexpr std::array soundStems = {"error", "levelup", "hit",  "miss",
                                   "move",  "potion",  "dead", "take"};
// "<stem>.wav" of the sound at this index of soundStems.
inline std::string soundFile(std::size_t index) {
    return std::string(soundStems[index]) + ".wav";
}

} // namespace asset

#include "data/PackFormat.h"

std::uint32_t hashName(const std::string& name) {
    std::uint32_t hash = 5381;
    for (char c : name)
        hash = hash * 33 + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    return hash;
}

const std::vector<std::string>& knownEntryNames() {
    static const std::vector<std::string> names = {
        "valdrune.png", "font.png",    "fontanim.png", "error.wav",  "levelup.wav", "hit.wav",
        "miss.wav",     "move.wav",    "potion.wav",   "dead.wav",   "take.wav",    "title.png",
        "band.png",     "intro.png",   "win.png",      "sprites.png", "dungeon.json"};
    return names;
}

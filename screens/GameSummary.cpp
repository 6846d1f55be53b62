/*
 * Reads the scene's public fields without changing them and joins them into one line of text.
 */
#include "screens/GameSummary.h"

#include "screens/PlayScene.h"

std::string gameSummary(const PlayScene& scene, const char* result) {
    const PlayState& play = scene.playState;
    // The ending is tested before hp, so a game showing it counts as won even at hp 0.
    if (!result)
        result = scene.current == &scene.endState ? "won" : play.hp <= 0 ? "died" : "left";
    std::string line = std::string(result) + " after " + std::to_string(scene.steps) +
                       " steps, room " + std::to_string(play.room) + ", level " +
                       std::to_string(play.level) + ", hp " + std::to_string(play.hp) + "/" +
                       std::to_string(play.maxHp) + ", attack " + std::to_string(play.attack) +
                       ", defence " + std::to_string(play.defence) + ", inventory";
    // Objects 3 and 5 with mods 1 and 0 end the line "inventory 3:1 5:0".
    for (const RoomObject& object : play.inventory)
        line += " " + std::to_string(object.type) + ":" + std::to_string(object.mod);
    return line;
}

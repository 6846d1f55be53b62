#pragma once

#include <string>

class PlayScene;

// One line on how a game ended: "won", "died" or "left" (Escape), or the given result, then its
// steps, room, level, hit points, attack, defence and the objects carried (type:mod).
std::string gameSummary(const PlayScene& scene, const char* result = nullptr);

#pragma once

#include <string>
#include <vector>

// Runs the game's own scenes on the generated assets and captures what the window shows: the
// menu, the credits, the intro, a sample room with every piece, the same room after death, and
// the ending. Needs a display. Appends the files written to written.
bool writeScreenPreviews(const std::string& assetFolder, const std::string& previewFolder,
                         std::vector<std::string>& written, std::string& error);

// Runs the play scene on the generated assets with their own dungeon and captures each of the
// given rooms with the hero at his first arrival cell, then with floating texts over the hero and
// every enemy, then paused.
bool writeRoomPreviews(const std::string& assetFolder, const std::string& previewFolder,
                       const std::vector<int>& rooms, std::vector<std::string>& written,
                       std::string& error);

#pragma once

#include <string>
#include <vector>

// Runs the game's own scenes on the generated assets and captures what the window shows: the
// menu, the credits, the intro, a sample room with every piece, the same room after death, and
// the ending. Needs a display. Appends the files written to written.
bool writeScreenPreviews(const std::string& assetFolder, const std::string& previewFolder,
                         std::vector<std::string>& written, std::string& error);

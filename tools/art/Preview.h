#pragma once

#include <string>

// Reads the generated assets in assetFolder and writes PNG contact sheets into previewFolder:
// every sheet region labelled and enlarged, a sample room built by the game's own room drawing,
// and the menu, credits, intro and ending screens with their texts in place.
bool writePreview(const std::string& assetFolder, const std::string& previewFolder,
                  std::string& error);

#pragma once

#include <string>

// Reads the generated assets in assetFolder and writes PNG contact sheets into previewFolder:
// every sheet region labelled and enlarged, the fonts and the sounds. The game's screens are drawn
// by valdrune-preview.
bool writePreview(const std::string& assetFolder, const std::string& previewFolder,
                  std::string& error);

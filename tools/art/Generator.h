#pragma once

#include <string>

// The asset sources, as laid out in assets/: palette.txt, fonts/font.txt, sprites/*.txt (the
// sheet pieces), pictures/*.txt (descriptions) with pictures/pieces/*.txt (their pixel grids),
// and sounds/*.txt.
//
// Writes the sixteen pictures and sounds the game opens into outFolder; false with a message
// naming the faulty source file and line. The same sources always give the same bytes.
bool generateAssets(const std::string& sourceFolder, const std::string& outFolder,
                    std::string& error);

#pragma once

#include <string>

// Text from the command line or a file as a terminal can show it: control bytes are written as
// \xNN, so they cannot move the cursor or change colours.
std::string shownText(const std::string& text);

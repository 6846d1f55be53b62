#pragma once

#include <string>

// A cell as the checker's messages name it: "(x, y)".
std::string cellName(int x, int y);

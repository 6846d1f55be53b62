/*
 * Formats any pair of ints, even ones off the grid.
 */
#include "checks/CellName.h"

std::string cellName(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

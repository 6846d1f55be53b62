#pragma once

#include <string>

namespace support {

// One room in which the hero, on its start cell (1, 0), is struck by a weak enemy standing next
// to it while the rest of the crowd, stacked on the cell behind it, is held up and decides again
// at every step. Holds the goal in the far corner. The text grows by about 30 bytes
// an enemy.
std::string heldUpCrowd(int enemies);

} // namespace support

#include "play/FormatNumber.h"

// Skeleton: filled in by the play work.
std::string formatNumber(int value, int, int) { return std::to_string(value); }

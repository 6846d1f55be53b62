#pragma once

#include <algorithm>
#include <climits>

// The hero's attack, defence and hit points stop at the int limits instead of overflowing. No
// real dungeon comes near them; a hostile one must not break the play (the checker warns).
inline int saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

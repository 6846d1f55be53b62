// A dungeon checker that calls into play. Linked with the checker's own libraries it must fail,
// since the checker stands on the dungeon library alone; linked with the game it builds, which
// shows the failure is the layering and not this file.
#include "play/FormatNumber.h"

int main() {
    return formatNumber(7, 2, 2) == "07" ? 0 : 1;
}

#include "ui/Controls.h"

// Skeleton: filled in by the controls work.
Mixed::Mixed() {}
bool Mixed::up() { return false; }
bool Mixed::down() { return false; }
bool Mixed::left() { return false; }
bool Mixed::right() { return false; }
bool Mixed::fire() { return false; }
bool Mixed::escape() { return false; }

#include "app/KeptRandomState.h"

#include <cstdlib>

// std::rand draws from random()'s state in glibc, which initstate and setstate swap whole.
KeptRandomState::KeptRandomState() : scratch{} {
    kept = initstate(1, scratch, sizeof scratch);
}

KeptRandomState::~KeptRandomState() {
    if (kept)
        setstate(kept);
}

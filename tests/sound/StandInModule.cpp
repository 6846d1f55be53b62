// Sound modules that load but cannot serve: one without the factory, and one whose factory
// refuses every version, as a module built from other sources would refuse the game's.
#include "app/SoundOutput.h"

#define EXPORTED extern "C" __attribute__((visibility("default")))

#ifdef STAND_IN_WITH_FACTORY
EXPORTED SoundOutput* valdruneSoundOutput(int) {
    return nullptr;
}
#else
EXPORTED int valdruneSoundNothing() {
    return 0;
}
#endif

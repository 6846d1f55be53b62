// Sound modules that load but cannot serve: one without the factory, one whose factory refuses
// every version, as a module built from other sources would refuse the game's, and one that
// reseeds std::rand and draws from it as the PulseAudio client does while it connects.
#include "app/SoundOutput.h"

#include <cstdlib>

#define EXPORTED extern "C" __attribute__((visibility("default")))

#if defined(STAND_IN_RESEEDS)
EXPORTED SoundOutput* valdruneSoundOutput(int) {
    std::srand(12345);
    for (int i = 0; i < 10; ++i)
        std::rand();
    return nullptr;
}
#elif defined(STAND_IN_WITH_FACTORY)
EXPORTED SoundOutput* valdruneSoundOutput(int) {
    return nullptr;
}
#else
EXPORTED int valdruneSoundNothing() {
    return 0;
}
#endif

/*
 * Keeps a key held from before from acting on a new screen: inputLock, owned by the caller, blocks
 * input until the watched keys are released.
 */
#include "screens/MenuInput.h"

#include "ui/Controls.h"

bool MenuInput::read(Controls& controls, bool& inputLock) {
    up = controls.up();
    down = controls.down();
    fire = controls.fire();
    escape = controls.enabled && controls.escape();

    if (!up && !down && !fire && !escape)
        inputLock = false;
    else if (inputLock)
        return false;
    return controls.enabled;
}

bool firePressedAnew(Controls* controls, bool& inputLock) {
    if (!controls || !controls->enabled)
        return false;
    if (!controls->fire()) {
        inputLock = false;
        return false;
    }
    // Only the caller sets the lock, so a held fire keeps returning true until then.
    return !inputLock;
}

/*
 * Samples the controls and holds back input until everything watched has been released once.
 */
#include "screens/MenuInput.h"

#include "ui/Controls.h"

bool MenuInput::read(Controls& controls, bool& inputLock) {
    up = controls.up();
    down = controls.down();
    fire = controls.fire();
    escape = controls.enabled && controls.escape();

    // This clears the lock even while controls are disabled.
    if (!up && !down && !fire && !escape)
        inputLock = false;
    else if (inputLock)
        return false;
    return controls.enabled;
}

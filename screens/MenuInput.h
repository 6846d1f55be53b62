#pragma once

class Controls;

// What the main menu and the credits watch: up, down, fire, and Escape, which is read only while
// the controls are enabled.
struct MenuInput {
    bool up = false;
    bool down = false;
    bool fire = false;
    bool escape = false;

    // Reads the controls and applies the input lock: clears it in a step in which nothing watched
    // is held. True when the screen may act on the input in this step (unlocked and enabled).
    bool read(Controls& controls, bool& inputLock);
};

// What the intro and the ending watch: fire alone. A step without fire clears the input lock;
// without the controls or their focus the lock stays as it is, so that a press from before cannot
// slip through later. True when fire is pressed anew.
bool firePressedAnew(Controls* controls, bool& inputLock);

#include "app/DisplayCheck.h"

#include <X11/Xlib.h>

const char* const noDisplayReason = "no X display: set DISPLAY, or run under xvfb-run";

bool xDisplayAvailable() {
    // XOpenDisplay reads DISPLAY itself and returns null, silently, when it is unset or names a
    // server that does not answer.
    // The connection is kept for the life of the process: an X server started without -noreset
    // resets when its last client leaves, and would be starting over just as the window is made.
    static Display* const display = XOpenDisplay(nullptr);
    return display != nullptr;
}

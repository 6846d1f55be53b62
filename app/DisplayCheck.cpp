#include "app/DisplayCheck.h"

#include <X11/Xlib.h>

const char* const noDisplayReason = "no X display: set DISPLAY, or run under xvfb-run";

bool xDisplayAvailable() {
    // XOpenDisplay reads DISPLAY itself and returns null, silently, when it is unset or names a
    // server that does not answer.
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

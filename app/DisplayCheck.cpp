#include "app/DisplayCheck.h"

#include <xcb/xcb.h>

const char* const noDisplayReason = "no X display: set DISPLAY, or run under xvfb-run";

bool xDisplayAvailable() {
    // xcb_connect reads DISPLAY and the authority file as Xlib does and makes the same handshake
    // with the server, for a third of what XOpenDisplay's set-up costs a start; on an unset
    // DISPLAY or a server that does not answer or refuses us it reports an error, silently.
    // The connection is kept for the life of the process: an X server started without -noreset
    // resets when its last client leaves, and would be starting over just as the window is made.
    static xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    return xcb_connection_has_error(connection) == 0;
}

#include "app/DisplayCheck.h"

#include <xcb/xcb.h>

const char* const noDisplayReason = "no X display: set DISPLAY, or run under xvfb-run";

bool xDisplayAvailable() {
    // xcb_connect reads DISPLAY and the authority file as Xlib does and makes the same handshake
    // with the server, for a third of what XOpenDisplay's set-up costs a start; on an unset
    // DISPLAY or a server that does not answer or refuses us it reports an error, silently.
    // The connection is kept for the life of the process: an X server started without -noreset
    // resets when its last client leaves, and would be starting over just as the window is made.
    static int screen = 0;
    static xcb_connection_t* const connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection) != 0)
        return false;
    // A DISPLAY such as ":0.1" on a server of one screen connects, and the window system then
    // aborts the process when it asks for that screen.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return setup && screen >= 0 && screen < xcb_setup_roots_length(setup);
}

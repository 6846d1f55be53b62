#include "app/ExposureWatch.h"

#include <X11/Xlib.h>

namespace {

Display* connectionOf(void* display) {
    return static_cast<Display*>(display);
}

} // namespace

ExposureWatch::~ExposureWatch() {
    if (display)
        XCloseDisplay(connectionOf(display));
}

bool ExposureWatch::watch(sf::WindowHandle window) {
    if (!display)
        display = XOpenDisplay(nullptr);
    Display* server = connectionOf(display);
    if (!server)
        return false;
    // A window replaced is destroyed already: it is never named in a request again, which the
    // server would answer with an error that ends the process.
    watched = window;
    XSelectInput(server, window, ExposureMask);
    XSync(server, False);
    XEvent event;
    while (XPending(server) > 0)
        XNextEvent(server, &event);
    return true;
}

bool ExposureWatch::contentsLost() {
    Display* server = connectionOf(display);
    if (!server)
        return false;
    bool lost = false;
    // Nothing but Expose is asked for on this connection; a window gone since is ignored.
    while (XPending(server) > 0) {
        XEvent event;
        XNextEvent(server, &event);
        if (event.type == Expose && event.xexpose.window == watched)
            lost = true;
    }
    return lost;
}

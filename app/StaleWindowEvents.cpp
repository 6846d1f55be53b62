#include "app/StaleWindowEvents.h"

#include <SFML/Window/Window.hpp>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// The window library keeps its connection to the X server to itself; its OpenGL contexts are
// made on that same connection, so the current context tells which it is. Looked up in the OpenGL
// library already loaded, so the game needs no OpenGL headers.
Display* windowSystemConnection() {
    using CurrentDisplay = Display* (*)();
    const auto currentDisplay =
        reinterpret_cast<CurrentDisplay>(dlsym(RTLD_DEFAULT, "glXGetCurrentDisplay"));
    return currentDisplay ? currentDisplay() : nullptr;
}

Bool forAnotherWindow(Display*, XEvent* event, XPointer ours) {
    return event->xany.window != *reinterpret_cast<::Window*>(ours) ? True : False;
}

} // namespace

void dropStaleWindowEvents(sf::Window& window) {
    if (!window.isOpen() || !window.setActive(true))
        return;
    Display* display = windowSystemConnection();
    if (!display)
        return;
    XSync(display, False);
    ::Window ours = window.getSystemHandle();
    XEvent event;
    while (XCheckIfEvent(display, &event, forAnotherWindow, reinterpret_cast<XPointer>(&ours)))
        continue;
}

int queuedWindowEvents() {
    Display* display = windowSystemConnection();
    return display ? XQLength(display) : -1;
}

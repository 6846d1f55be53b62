/*
 * Covers, unmaps and maps another program's window over an X connection of its own, and reads what
 * the screen shows in that place. The constructor stores the window's rectangle once for pixels()
 * and cover() to reuse, so the window must not move or change size afterwards. Changes end with
 * XSync: the server has handled them on return, though the other program may still have to redraw.
 */
#include "WindowCover.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* server(void* display) {
    return static_cast<Display*>(display);
}

} // namespace

WindowCover::WindowCover(unsigned long window) : target(window) {
    Display* d = XOpenDisplay(nullptr);
    display = d;
    if (!d)
        return;
    XWindowAttributes attributes{};
    // The destructor still closes the connection, as display is already set; width stays 0, so
    // ready() is false.
    if (!XGetWindowAttributes(d, target, &attributes))
        return;
    ::Window child = 0;
    // The position in attributes is relative to the parent, which may be a window manager's frame,
    // so the corner is translated to root coordinates.
    XTranslateCoordinates(d, target, attributes.root, 0, 0, &x, &y, &child);
    width = static_cast<unsigned>(attributes.width);
    height = static_cast<unsigned>(attributes.height);
}

WindowCover::~WindowCover() {
    if (!display)
        return;
    if (lid)
        XDestroyWindow(server(display), lid);
    XCloseDisplay(server(display));
}

std::vector<std::uint32_t> WindowCover::pixels() const {
    std::vector<std::uint32_t> result;
    if (!ready())
        return result;
    Display* d = server(display);
    // The screen's pixels where the window lies: what a player sees there.
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return result;
    result.reserve(std::size_t(width) * height);
    // The mask keeps the low 24 bits, so a difference in the bits above them cannot make two
    // pictures unequal.
    for (unsigned row = 0; row < height; ++row)
        for (unsigned column = 0; column < width; ++column)
            result.push_back(static_cast<std::uint32_t>(
                XGetPixel(image, static_cast<int>(column), static_cast<int>(row)) & 0xffffff));
    XDestroyImage(image);
    return result;
}

void WindowCover::cover() {
    Display* d = server(display);
    if (!lid) {
        XSetWindowAttributes attributes{};
        // Keeps a window manager from moving or framing the lid, which must match the stored
        // rectangle.
        attributes.override_redirect = True;
        attributes.background_pixel = WhitePixel(d, DefaultScreen(d));
        lid = XCreateWindow(d, DefaultRootWindow(d), x, y, width, height, 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                            &attributes);
    }
    XMapRaised(d, lid);
    XSync(d, False);
}

void WindowCover::uncover() {
    XUnmapWindow(server(display), lid);
    XSync(server(display), False);
}

void WindowCover::unmap() {
    XUnmapWindow(server(display), target);
    XSync(server(display), False);
}

void WindowCover::map() {
    XMapWindow(server(display), target);
    XSync(server(display), False);
}

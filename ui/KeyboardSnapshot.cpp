#include "ui/KeyboardSnapshot.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// A connection of our own, kept for the whole run: the keyboard's state is the server's, the same
// on every connection.
Display* keyboardConnection() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// The symbol the window library looks up for the keys the controls read by default, and for
// letters, digits and Space that a player may bind; 0 for any other key.
KeySym symbolOf(sf::Keyboard::Key key) {
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z)
        return XK_a + static_cast<KeySym>(key - sf::Keyboard::A);
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9)
        return XK_0 + static_cast<KeySym>(key - sf::Keyboard::Num0);
    switch (key) {
    case sf::Keyboard::Space:
        return XK_space;
    case sf::Keyboard::Up:
        return XK_Up;
    case sf::Keyboard::Down:
        return XK_Down;
    case sf::Keyboard::Left:
        return XK_Left;
    case sf::Keyboard::Right:
        return XK_Right;
    case sf::Keyboard::Return:
        return XK_Return;
    case sf::Keyboard::Escape:
        return XK_Escape;
    default:
        return 0;
    }
}

} // namespace

void KeyboardSnapshot::take() {
    Display* display = keyboardConnection();
    taken = display && XQueryKeymap(display, keys) != 0;
}

bool KeyboardSnapshot::pressed(sf::Keyboard::Key key) const {
    const KeySym symbol = symbolOf(key);
    Display* display = keyboardConnection();
    if (!taken || symbol == 0 || !display)
        return sf::Keyboard::isKeyPressed(key);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0)
        return false;
    return (keys[code / 8] & (1 << (code % 8))) != 0;
}

/*
 * Sets the default key bindings and provides the joystick source that reads SFML's own pads.
 */
#include "ui/ControlOptions.h"

// Assigns each control its whole list; Fire alone starts with two keys.
KeyMap::KeyMap() {
    using Key = sf::Keyboard::Key;
    of(Control::Up) = {Key::Up};
    of(Control::Down) = {Key::Down};
    of(Control::Left) = {Key::Left};
    of(Control::Right) = {Key::Right};
    of(Control::Fire) = {Key::Z, Key::Enter};
    of(Control::Pause) = {Key::P};
    of(Control::Escape) = {Key::Escape};
}

namespace {

class SystemJoysticks : public JoystickSource {
  public:
    bool connected(unsigned pad) override { return sf::Joystick::isConnected(pad); }
    float axis(unsigned pad, sf::Joystick::Axis which) override {
        return sf::Joystick::getAxisPosition(pad, which);
    }
    bool button(unsigned pad, unsigned which) override {
        return sf::Joystick::isButtonPressed(pad, which);
    }
};

} // namespace

JoystickSource& systemJoysticks() {
    // Created on the first call and kept until the program ends, so callers may hold the
    // reference.
    static SystemJoysticks joysticks;
    return joysticks;
}

/*
 * Answers the game's control queries from key state, key events and one pad. nextStep must run
 * before each step's queries: it drops the old keyboard reading and hands over the keys pressed
 * since. Each direction then asks its bound keys first and the pad second, and enabled gates every
 * answer.
 */
#include "ui/Controls.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

Mixed::Mixed(const KeyMap& keyMap, const PadOptions& padOptions, JoystickSource* source)
    : keys(keyMap), pad(padOptions), joysticks(source ? *source : systemJoysticks()) {
    // SFML refreshes pad state only in a window's event loop or through this call, so without it a
    // connected pad could look absent here.
    if (!source)
        sf::Joystick::update();
    joystick = joysticks.connected(padId);
}

bool Mixed::nextStep() {
    keyboardRead = false;
    // A key tapped between two steps moves from pressedSince to tapped, counts as held for the
    // coming step, and is gone in the one after unless it is still down.
    tapped = pressedSince;
    pressedSince.reset();
    if (pad.hotplug) {
        // Searched afresh each step, so an unplugged pad is dropped and the lowest connected
        // number wins.
        joystick = false;
        for (unsigned id = 0; id < sf::Joystick::Count && !joystick; ++id)
            if (joysticks.connected(id)) {
                joystick = true;
                padId = id;
            }
    }
    return true;
}

void Mixed::keyPressed(sf::Keyboard::Key k) {
    // SFML reports unrecognised keys as -1, which has no bit in the set.
    if (k >= 0 && k < sf::Keyboard::KeyCount)
        pressedSince.set(static_cast<std::size_t>(k));
}

bool Mixed::key(sf::Keyboard::Key k) {
    // Reading once per step makes all queries within a step agree.
    if (!keyboardRead) {
        keyboard.take();
        keyboardRead = true;
    }
    return keyboard.pressed(k) || (k >= 0 && tapped.test(static_cast<std::size_t>(k)));
}

bool Mixed::anyKey(Control control) {
    for (sf::Keyboard::Key k : keys.of(control))
        if (key(k))
            return true;
    return false;
}

// The sign turns the wanted side positive. For up, sign is -1, so a stick at -35 gives 35 and
// passes a dead zone of 20, while 35 gives -35 and fails. A hat pushed up reads positive, and
// hatSign flips it to match.
bool Mixed::deflected(sf::Joystick::Axis stick, sf::Joystick::Axis hat, int sign) {
    if (!joystick)
        return false;
    const float zone = static_cast<float>(pad.deadzone);
    // With no dead zone any deflection counts.
    if (static_cast<float>(sign) * joysticks.axis(padId, stick) > zone)
        return true;
    // The window library gives the hat's Y axis with up positive, the stick's with up negative.
    const float hatSign = hat == sf::Joystick::PovY ? -1.f : 1.f;
    return pad.dpad && hatSign * static_cast<float>(sign) * joysticks.axis(padId, hat) > zone;
}

bool Mixed::anyButton(const std::vector<unsigned>& buttons) {
    if (!joystick)
        return false;
    for (unsigned button : buttons)
        if (joysticks.button(padId, button))
            return true;
    return false;
}

bool Mixed::up() {
    return enabled && (anyKey(Control::Up) || deflected(sf::Joystick::Y, sf::Joystick::PovY, -1));
}

bool Mixed::down() {
    return enabled && (anyKey(Control::Down) || deflected(sf::Joystick::Y, sf::Joystick::PovY, 1));
}

bool Mixed::left() {
    return enabled && (anyKey(Control::Left) || deflected(sf::Joystick::X, sf::Joystick::PovX, -1));
}

bool Mixed::right() {
    return enabled && (anyKey(Control::Right) || deflected(sf::Joystick::X, sf::Joystick::PovX, 1));
}

bool Mixed::fire() {
    return enabled && (anyKey(Control::Fire) || anyButton(pad.fire));
}

bool Mixed::escape() {
    return enabled && anyKey(Control::Escape);
}

bool Mixed::pause() {
    return enabled &&
           (anyKey(Control::Pause) || (joystick && joysticks.button(padId, pad.pauseButton)));
}

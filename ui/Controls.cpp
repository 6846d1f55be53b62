#include "ui/Controls.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace {

constexpr unsigned pad = 0;

// Any deflection counts: there is no dead zone.
float axis(sf::Joystick::Axis a) {
    return sf::Joystick::getAxisPosition(pad, a);
}

} // namespace

Mixed::Mixed() {
    sf::Joystick::update();
    joystick = sf::Joystick::isConnected(pad);
}

bool Mixed::nextStep() {
    keyboardRead = false;
    tapped = pressedSince;
    pressedSince.reset();
    return true;
}

void Mixed::keyPressed(sf::Keyboard::Key k) {
    if (k >= 0 && k < sf::Keyboard::KeyCount)
        pressedSince.set(static_cast<std::size_t>(k));
}

bool Mixed::key(sf::Keyboard::Key k) {
    if (!keyboardRead) {
        keyboard.take();
        keyboardRead = true;
    }
    return keyboard.pressed(k) || (k >= 0 && tapped.test(static_cast<std::size_t>(k)));
}

bool Mixed::up() {
    return enabled && (key(sf::Keyboard::Up) || (joystick && axis(sf::Joystick::Y) < 0.f));
}

bool Mixed::down() {
    return enabled && (key(sf::Keyboard::Down) || (joystick && axis(sf::Joystick::Y) > 0.f));
}

bool Mixed::left() {
    return enabled && (key(sf::Keyboard::Left) || (joystick && axis(sf::Joystick::X) < 0.f));
}

bool Mixed::right() {
    return enabled && (key(sf::Keyboard::Right) || (joystick && axis(sf::Joystick::X) > 0.f));
}

bool Mixed::fire() {
    return enabled && (key(sf::Keyboard::Z) || key(sf::Keyboard::Return) ||
                       (joystick && sf::Joystick::isButtonPressed(pad, 0)));
}

bool Mixed::escape() {
    return enabled && key(sf::Keyboard::Escape);
}

bool Mixed::pause() {
    return enabled && (key(sf::Keyboard::P) || (joystick && sf::Joystick::isButtonPressed(pad, 1)));
}

#pragma once

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <vector>

// The controls keys are bound to, in the order the settings list them.
enum class Control { Up, Down, Left, Right, Fire, Pause, Escape };
constexpr int controlCount = 7;

// The keys of each control: arrows, Z and Return, P and Escape unless the player bound others.
struct KeyMap {
    KeyMap();
    std::vector<sf::Keyboard::Key>& of(Control control) {
        return keys[static_cast<std::size_t>(control)];
    }
    const std::vector<sf::Keyboard::Key>& of(Control control) const {
        return keys[static_cast<std::size_t>(control)];
    }

    std::array<std::vector<sf::Keyboard::Key>, controlCount> keys;
};

// How a pad is read. The defaults read the stick of joystick 0 as connected at the start, with
// any deflection counting, button 0 firing and button 1 pausing.
struct PadOptions {
    int deadzone = 0;     // percent of the axis a deflection must pass
    bool dpad = false;    // the point-of-view hat counts as directions too
    bool hotplug = false; // a pad plugged in after the start is used
    std::vector<unsigned> fire{0};
    unsigned pauseButton = 1;
};

// Where the controls read pads from: the window library's joysticks, or a stand-in in tests.
class JoystickSource {
  public:
    virtual ~JoystickSource() = default;
    virtual bool connected(unsigned pad) = 0;
    // -100 to 100.
    virtual float axis(unsigned pad, sf::Joystick::Axis axis) = 0;
    virtual bool button(unsigned pad, unsigned button) = 0;
};

// The window library's joysticks, which its event loop keeps up to date.
JoystickSource& systemJoysticks();

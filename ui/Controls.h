#pragma once

#include "ui/ControlOptions.h"
#include "ui/KeyboardSnapshot.h"

#include <bitset>

// The five polled controls, plus the Escape key that menus and play read directly and the pause
// control that play reads. Every query returns false while enabled is false.
class Controls {
  public:
    virtual ~Controls() = default;
    virtual bool up() = 0;
    virtual bool down() = 0;
    virtual bool left() = 0;
    virtual bool right() = 0;
    virtual bool fire() = 0;
    // The Escape key is held.
    virtual bool escape() = 0;
    // The pause control is held; controls without one never report it.
    virtual bool pause() { return false; }
    // Called by the game before each fixed step. False when there is no step left to play (a
    // replay that has run out), in which case the step does not run.
    virtual bool nextStep() { return true; }
    // The window saw this key go down (a key event): the keyboard's own controls count it as
    // held in the next step even when it is up again before that step reads the keyboard.
    virtual void keyPressed(sf::Keyboard::Key) {}

    bool enabled = true; // follows the window focus in windowed mode
};

// The keyboard (arrows, Z and Return, Escape, P unless the key map says otherwise) together with
// a pad: joystick 0 when it was connected at creation, or with hot-plugging the first one
// connected at each step. The keyboard is read whole once per step, at the step's first query; a
// key pressed since the step before counts as held too, so a tap shorter than a step is never lost.
class Mixed : public Controls {
  public:
    // Pads come from the window library's joysticks unless a source is given (kept, not owned).
    explicit Mixed(const KeyMap& keys = KeyMap(), const PadOptions& pad = PadOptions(),
                   JoystickSource* joysticks = nullptr);
    // A new step: its first query reads the keyboard again, and sees the keys pressed since.
    bool nextStep() override;
    void keyPressed(sf::Keyboard::Key k) override;
    bool up() override;
    bool down() override;
    bool left() override;
    bool right() override;
    bool fire() override;
    bool escape() override;
    // P, or the joystick's button 1.
    bool pause() override;

    bool joystick = false; // a pad is in use
    unsigned padId = 0;    // which one

  private:
    bool key(sf::Keyboard::Key k);
    bool anyKey(Control control);
    // The stick (or the hat) deflected past the dead zone along the axis, to the sign's side.
    bool deflected(sf::Joystick::Axis stick, sf::Joystick::Axis hat, int sign);
    bool anyButton(const std::vector<unsigned>& buttons);

    KeyMap keys;
    PadOptions pad;
    JoystickSource& joysticks;
    KeyboardSnapshot keyboard;
    bool keyboardRead = false; // in this step
    // Keys pressed since the last step began, and those the current step counts as held.
    std::bitset<sf::Keyboard::KeyCount> pressedSince;
    std::bitset<sf::Keyboard::KeyCount> tapped;
};

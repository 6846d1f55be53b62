#pragma once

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

// The keyboard (arrows, Z and Return, Escape, P) together with joystick 0 when it was connected at
// creation. The keyboard is read whole once per step, at the step's first query; a key pressed
// since the step before counts as held too, so a tap shorter than a step is never lost.
class Mixed : public Controls {
  public:
    Mixed();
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

    bool joystick = false; // joystick 0 was connected when the controls were made

  private:
    bool key(sf::Keyboard::Key k);

    KeyboardSnapshot keyboard;
    bool keyboardRead = false; // in this step
    // Keys pressed since the last step began, and those the current step counts as held.
    std::bitset<sf::Keyboard::KeyCount> pressedSince;
    std::bitset<sf::Keyboard::KeyCount> tapped;
};

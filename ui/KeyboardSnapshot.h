#pragma once

#include <SFML/Window/Keyboard.hpp>

// The whole keyboard as the X server holds it, read in one round trip. Asking the server about
// each key on its own costs a round trip per query, several per step; a snapshot taken once per
// step answers each of the controls' keys exactly as sf::Keyboard::isKeyPressed did at the moment
// it was taken, from the same keymap and the same key-to-keycode mapping. Keys it does not know,
// or a display it cannot reach, are asked of isKeyPressed.
class KeyboardSnapshot {
  public:
    // Reads the whole keyboard now.
    void take();
    // Whether the key was down when the snapshot was taken.
    bool pressed(sf::Keyboard::Key key) const;

  private:
    char keys[32] = {};
    bool taken = false;
};

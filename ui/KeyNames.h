#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <string>

// The keys the settings can bind, by the names the window library gives them ("W", "Space",
// "LShift", "Numpad8"); "Return" is taken for "Enter".
// The key named, case-insensitive; false for a name no key has.
bool keyByName(const std::string& name, sf::Keyboard::Key& key);
// The key's name as keyByName reads it; "Unknown" for a key without one.
std::string keyName(sf::Keyboard::Key key);

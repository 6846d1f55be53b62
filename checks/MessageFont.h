#pragma once

#include <string>

// What in a room's message the game's font cannot draw (the game shows such characters as
// blanks): empty when it draws every one, else one sentence naming each character as written,
// UTF-8 decoded ("8 ('é', U+00E9)"), and the characters the font has.
std::string messageFontFaults(const std::string& message);

// The characters the font has, as the inside of a regular expression's character class.
std::string messageFontPattern();

#pragma once

#include "app/SoundOutput.h"

#include <string>
#include <vector>

// Where the game looks for its sound module, in order: beside the running program, then the
// library folder the install puts it in, found from the program's folder as the install laid
// them out. Never the current folder, never a path from the environment or the data.
std::vector<std::string> soundModulePlaces();

// Opens the first of the places that holds a file and asks its factory for the output. Null when
// none holds one, or the one found does not open, lacks the factory, or refuses the game's
// version. The module stays loaded until the process ends: its sounds' state must outlive the
// game.
SoundOutput* loadSoundOutput(const std::vector<std::string>& places);

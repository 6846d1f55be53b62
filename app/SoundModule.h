#pragma once

#include "app/SoundOutput.h"

#include <string>
#include <vector>

// Where the game looks for its sound module, in order: beside the running program, then, for a
// game in the folder the install puts it in, the library folder the install puts the module in,
// found from the program's folder as the install laid them out. Never the current folder, never
// a path from the environment or the data.
std::vector<std::string> soundModulePlaces();
// The same for a program in folder (absolute, ending in '/').
std::vector<std::string> soundModulePlacesFor(const std::string& folder);

// A descriptor open on the module at place, or -1 when it must not be loaded: it is not a regular
// file (a FIFO would hold the game in the loader), it is owned by someone other than the user or
// root, it is writable by its group or others, or a folder above it is owned by someone else or
// writable by others (unless sticky, as the temporary folder is).
int openTrustedModule(const std::string& place);

// Opens the first of the places that holds a file and asks its factory for the output, loading
// it through the descriptor openTrustedModule checked. Null when none holds one, or the one found
// is not trusted, does not open, lacks the factory, or refuses the game's version. The module stays
// loaded until the process ends: its sounds' state must outlive the game.
SoundOutput* loadSoundOutput(const std::vector<std::string>& places);

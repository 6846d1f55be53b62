#pragma once

#include <string>

// Small steps of the window tests, shared by them.

// Waits that many milliseconds.
void pause(int milliseconds);
// The first line a shell command prints, without its line end and trailing spaces; empty when it
// prints nothing or cannot run.
std::string firstLineOf(const std::string& command);

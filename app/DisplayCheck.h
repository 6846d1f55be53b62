#pragma once

// The game cannot run without an X display: SFML aborts the process when it finds none, and the
// sound library fills the terminal on the way. So the entry point asks first, before anything
// opens a window or a sound device.

// Written to standard error when no X display answers.
extern const char* const noDisplayReason;

// True when the X display that DISPLAY names accepts a connection, which is then kept open.
bool xDisplayAvailable();

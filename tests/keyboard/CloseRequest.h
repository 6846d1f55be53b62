#pragma once

// Sends a window what its close button sends; false when the display cannot be reached.
// Kept apart because Xlib's macros clash with the test framework's names.
bool askWindowToClose(unsigned long window);

#pragma once

namespace sf {
class Window;
}

// Each window the game replaces leaves events behind in the window system's queue (its unmapping,
// destruction, focus and property changes). The window library reads only the events of the
// window it has now, so the others stay queued for ever and every later look for an event walks
// past all of them: each window-mode switch would cost more than the last. This drops the events
// of every window but the given one, once the server has sent all it will.
void dropStaleWindowEvents(sf::Window& window);

// How many events the window system's queue holds now; -1 when it cannot be reached.
int queuedWindowEvents();

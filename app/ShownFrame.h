#pragma once

#include "ui/Canvas.h"

// What the window shows: the signature of the frame last presented. The loop signs each frame it
// could present and presents it only when it differs, or when a present was asked for (a new
// window, a change of focus, a new scene), so an unchanged screen costs no drawing.
class ShownFrame {
  public:
    // The next frame is presented whatever it shows.
    void invalidate() { stale = true; }
    // Takes the signature in next: true when that frame must be presented, which then counts as
    // shown; false when the window already shows it.
    bool takeNext();

    FrameSignature next; // filled by the caller before takeNext
    FrameSignature last;
    bool stale = true;
};

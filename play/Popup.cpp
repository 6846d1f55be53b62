#include "play/Popup.h"

#include "ui/BMPFont.h"

namespace {
constexpr int riseCount = 10;
constexpr double riseInterval = 0.1; // seconds between two rises
constexpr float riseSpeed = 180.f;   // pixels per second of one step
} // namespace

Popup::Popup(BMPText* popupText) : text(popupText) {}

Popup::~Popup() {
    delete text;
}

void Popup::update(float step) {
    if (rises >= riseCount) {
        alive = false;
    } else if (timer < riseInterval) {
        timer += step;
    } else {
        timer = 0.f;
        ++rises;
        if (text)
            text->move(0.f, -riseSpeed * step);
    }
}

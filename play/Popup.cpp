/*
 * Times a floating text's rises and marks its end. The owner calls update once per step and
 * deletes the popup when alive turns false, which frees both texts.
 */
#include "play/Popup.h"

#include "ui/BMPFont.h"

namespace {
constexpr int riseCount = 10;
constexpr double riseInterval = 0.1; // seconds between two rises
constexpr float riseSpeed = 180.f;   // pixels per second of one step
} // namespace

sf::Color popupTint(PopupKind kind) {
    switch (kind) {
    case PopupKind::HeroHurt:
        return sf::Color(255, 72, 56);
    case PopupKind::EnemyHurt:
        return sf::Color(255, 255, 255);
    case PopupKind::Heal:
        return sf::Color(60, 236, 60);
    case PopupKind::Miss:
        return sf::Color(128, 128, 128);
    case PopupKind::LevelUp:
        return sf::Color(40, 224, 240);
    }
    return sf::Color::White;
}

Popup::Popup(BMPText* popupText, BMPText* popupOutline) : text(popupText), outline(popupOutline) {}

Popup::~Popup() {
    delete text;
    delete outline;
}

void Popup::update(float step) {
    // The end comes one call after the last rise, so that rise is still drawn.
    if (rises >= riseCount) {
        alive = false;
    } else if (timer < riseInterval) {
        timer += step;
    } else {
        // A rise is a single jump of 180 * step pixels, 3 at a step of 1/60 second.
        timer = 0.f;
        ++rises;
        if (text)
            text->move(0.f, -riseSpeed * step);
        if (outline)
            outline->move(0.f, -riseSpeed * step);
    }
}

#pragma once

#include <SFML/Graphics/Color.hpp>

class BMPText;

// Who a floating text is about, which tinted popups tell apart by colour.
enum class PopupKind { HeroHurt, EnemyHurt, Heal, Miss, LevelUp };

// The tint of a kind: hurt hero red, the hero's blows white, heals green, misses grey, levels
// cyan.
sf::Color popupTint(PopupKind kind);

// A floating text over the play field: it rises ten times, one rise every 0.1 seconds, then ends.
struct Popup {
    // The outline, when there is one, is drawn under the text and rises with it.
    explicit Popup(BMPText* text, BMPText* outline = nullptr);
    ~Popup();
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;

    // One fixed step of the given length.
    void update(float step);

    BMPText* text = nullptr;    // owned
    BMPText* outline = nullptr; // owned; null for the plain popups
    bool alive = true;
    float timer = 0.f;
    int rises = 0;
};

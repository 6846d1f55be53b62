#pragma once

class BMPText;

// A floating text over the play field: it rises ten times, one rise every 0.1 seconds, then ends.
struct Popup {
    explicit Popup(BMPText* text);
    ~Popup();
    Popup(const Popup&) = delete;
    Popup& operator=(const Popup&) = delete;

    // One fixed step of the given length.
    void update(float step);

    BMPText* text = nullptr; // owned
    bool alive = true;
    float timer = 0.f;
    int rises = 0;
};

#include "play/Popup.h"

#include "ui/BMPFont.h"

// Skeleton: filled in by the play work.
Popup::Popup(BMPText* popupText) : text(popupText) {}
Popup::~Popup() { delete text; }
void Popup::update(float) {}

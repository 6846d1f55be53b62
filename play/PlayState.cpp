#include "play/PlayState.h"

#include "play/Popup.h"
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"

// Skeleton: filled in by the play work.
PlayState::PlayState() : roomLayer(sf::Quads), figureLayer(sf::Quads), inventory{{0, 0, 6, 2}} {}
PlayState::~PlayState() {
    for (BMPText* text : statusTexts)
        delete text;
    delete messageText;
    delete deadText;
    for (Popup* popup : popups)
        delete popup;
}
bool PlayState::init(PlayScene* owner) {
    scene = owner;
    return false;
}
void PlayState::update() {}
void PlayState::draw(sf::RenderWindow&) {}
void PlayState::enter() { inputLock = true; }
void PlayState::leave() {}
void PlayState::redraw() {}
void PlayState::refreshStatus() {}
void PlayState::popupAt(int, int, const std::string&) {}
bool PlayState::takeLink(const RoomLink&) { return false; }
void PlayState::storeHero() {}

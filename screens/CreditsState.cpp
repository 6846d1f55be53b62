#include "screens/CreditsState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "screens/MenuScene.h"
#include "ui/BMPFont.h"
#include "ui/Controls.h"

namespace {

// Lines 3 and 4 are one motto; the blank lines are a single space each.
const char* const creditLines[] = {
    "A game by the Valdrune team", " ",      "'Advances Chevalier", "au nom de Dieu'", " ",
    "(c) 2026 the Valdrune team",  "v0.9.2",
};

constexpr int lineCentreX = 128;
constexpr int firstLineTop = 78;

} // namespace

CreditsState::~CreditsState() {
    for (BMPText* text : lines)
        delete text;
}

bool CreditsState::init(MenuScene* owner) {
    inputLock = true;
    scene = owner;
    const BMPFont& font = Game::instance().font;
    int y = firstLineTop;
    for (const char* line : creditLines) {
        lines.push_back(font.makeText(lineCentreX, y, line, Center));
        lines.back()->setColor(sf::Color(205, 0, 0, 255));
        y += font.glyphHeight;
    }
    return true;
}

void CreditsState::update() {
    Game& game = Game::instance();
    Controls& controls = *game.controls;
    const bool up = controls.up();
    const bool down = controls.down();
    const bool fire = controls.fire();
    const bool escape = controls.enabled && controls.escape();

    if (!up && !down && !fire && !escape)
        inputLock = false;
    else if (inputLock)
        return;
    if (!controls.enabled)
        return;

    if (fire || escape) {
        game.playSound(Move);
        scene->popState();
    }
}

void CreditsState::draw(sf::RenderWindow& window) {
    for (const BMPText* text : lines)
        window.draw(*text);
}

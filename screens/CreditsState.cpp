#include "screens/CreditsState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "screens/MenuInput.h"
#include "screens/MenuScene.h"
#include "ui/BMPFont.h"
#include "ui/ScreenLayout.h"

namespace {

// Lines 3 and 4 are one motto; the blank lines are a single space each; the last is the version
// the build gives the game, in parentheses to show that its two literals make one line.
const char* const creditLines[] = {
    "A game by the Valdrune team",
    " ",
    "'Advances Chevalier",
    "au nom de Dieu'",
    " ",
    "(c) 2026 the Valdrune team",
    ("v" VALDRUNE_VERSION),
};

constexpr int lineCentreX = screenCentre;
constexpr int firstLineTop = 78;
const sf::Color lineColor = paletteRed;

} // namespace

CreditsState::~CreditsState() {
    deleteTexts(lines);
}

bool CreditsState::init(MenuScene* owner) {
    inputLock = true;
    scene = owner;
    const BMPFont& font = Game::instance().font;
    int y = firstLineTop;
    for (const char* line : creditLines) {
        lines.push_back(font.makeText(lineCentreX, y, line, Center));
        lines.back()->setColor(lineColor);
        y += font.glyphHeight;
    }
    return true;
}

void CreditsState::update() {
    Game& game = Game::instance();
    MenuInput input;
    // The lock goes along to read, so that a key held on entry can be told from a new press.
    if (!input.read(*game.controls, inputLock))
        return;
    // Up and down only count as held.
    if (input.fire || input.escape) {
        game.playSound(Move);
        scene->popState();
    }
}

void CreditsState::draw(Canvas& window) {
    for (const BMPText* text : lines)
        window.draw(*text);
}

/*
 * Shows the ending picture with lines of text over it until fire is pressed, then asks the game
 * for a new menu scene. init loads the picture before it makes any text, so a failed load leaves
 * the list empty.
 */
#include "screens/EndState.h"

#include "app/Game.h"
#include "data/AssetNames.h"
#include "screens/MenuInput.h"
#include "screens/MenuScene.h"
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"
#include "ui/Picture.h"
#include "ui/ScreenLayout.h"

namespace {

const char* const endingLines[] = {
    "Thanks for playing Valdrune!",
    " ",
    "This is just a preview, I'll add more",
    "levels and more fun. Wait for updates!",
    " ",
    "Programming / Graphics / Sound",
    "The Valdrune team",
};

constexpr int textCentre = screenCentre;
constexpr int firstLineTop = 60;
const sf::Color pressEnterColor = paletteBlack;
const sf::Color lineColor = paletteRed;

} // namespace

EndState::~EndState() {
    deleteTexts(texts);
}

bool EndState::init(PlayScene* owner) {
    inputLock = true;
    scene = owner;
    Game& game = Game::instance();
    if (!loadScreenPicture(game.stream, asset::win, winTexture, winSprite, winBlend))
        return false;

    const BMPFont& font = game.font;
    BMPText* pressEnter = font.makeText(pressEnterCentre, pressEnterTop, "Press Enter", Center);
    // Stored at once, because the destructor frees just what is in texts.
    texts.push_back(pressEnter);
    pressEnter->setColor(pressEnterColor);
    int top = firstLineTop;
    for (const char* line : endingLines) {
        BMPText* text = font.makeText(textCentre, top, line, Center);
        texts.push_back(text);
        text->setColor(lineColor);
        // Blank entries advance by a full line too: with a glyph height of 10 the lines start at
        // 60, 70 and 80.
        top += font.glyphHeight;
    }
    return true;
}

void EndState::update() {
    Game& game = Game::instance();
    if (!firePressedAnew(game.controls, inputLock))
        return;
    game.requestScene(new MenuScene);
}

void EndState::draw(Canvas& window) {
    // The picture goes first, or it would cover the texts.
    window.draw(winSprite, winBlend);
    for (BMPText* text : texts)
        window.draw(*text);
}

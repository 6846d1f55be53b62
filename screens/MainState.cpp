/*
 * Runs the title menu: init builds the band and the texts, then each update reads the controls and
 * moves the highlight or acts on it. The selected index, the text colours and the band's position
 * describe one choice and must change together, which moveSelection does. A move or a window
 * switch sets inputLock, so a key that stays held acts once until it is released.
 */
#include "screens/MainState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "data/AssetNames.h"
#include "data/PictureHeader.h"
#include "screens/MenuInput.h"
#include "screens/MenuScene.h"
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"
#include "ui/ScreenLayout.h"

namespace {

// The values index entries and also set each text's row, so their order is the order on screen.
enum Entry : int { StartGame = 0, WindowMode = 1, Credits = 2, Exit = 3 };
constexpr int entryCount = 4;

constexpr int entryCentreX = screenCentre;
constexpr int firstEntryTop = 78;
constexpr int entrySpacing = 16;
// The band sits one pixel below the top of the highlighted entry's text.
constexpr float bandLeft = 71.f;
constexpr float bandTop = 79.f;

// Entry 1 names the mode the game runs in now.
const char* labelFor(int entry, bool fullscreen) {
    switch (entry) {
    case StartGame:
        return "Start Game";
    case WindowMode:
        return fullscreen ? "Fullscreen" : "Window Mode";
    case Credits:
        return "Credits";
    default:
        return "Exit";
    }
}

// The caller must colour the text and delete it. Credits, entry 2, lands at 78 + 16 * 2 = 110.
BMPText* makeEntry(int entry) {
    const Game& game = Game::instance();
    return game.font.makeText(entryCentreX, firstEntryTop + entrySpacing * entry,
                              labelFor(entry, game.fullscreen), Center);
}

} // namespace

MainState::~MainState() {
    deleteTexts(entries);
}

bool MainState::init(MenuScene* owner) {
    inputLock = true;
    scene = owner;

    DStream& stream = Game::instance().stream;
    // The limits are checked before the picture is loaded, so one that fails them never reaches
    // the texture.
    if (!stream.open(asset::band) || !pictureWithinLimits(stream) ||
        !bandTexture.loadFromStream(stream))
        return false;
    // The picture's outer one-pixel border is left out.
    const sf::Vector2u size = bandTexture.getSize();
    bandTexture.showOn(band, false);
    // A 116 x 14 picture shows 114 x 12.
    band.setTextureRect(
        sf::IntRect(1, 1, static_cast<int>(size.x) - 2, static_cast<int>(size.y) - 2));
    band.setPosition(bandLeft, bandTop);

    selectedColor = paletteBlack;
    normalColor = paletteYellow;
    for (int entry = 0; entry < entryCount; ++entry) {
        entries.push_back(makeEntry(entry));
        entries.back()->setColor(normalColor);
    }
    selected = 0;
    entries[0]->setColor(selectedColor);
    return true;
}

void MainState::update() {
    Game& game = Game::instance();
    // Escape does nothing here but counts as held, so leaving the credits with it stays quiet.
    MenuInput input;
    if (!input.read(*game.controls, inputLock))
        return;

    // With up and down both held, entry 1 goes to 0 and back to 1, while entry 0 goes to 1. Fire
    // then acts on the entry reached.
    if (input.up && selected > 0)
        moveSelection(-1);
    if (input.down && selected < static_cast<int>(entries.size()) - 1)
        moveSelection(+1);
    if (input.fire) {
        game.playSound(Move);
        choose();
    }
}

void MainState::moveSelection(int delta) {
    entries[static_cast<std::size_t>(selected)]->setColor(normalColor);
    selected += delta;
    entries[static_cast<std::size_t>(selected)]->setColor(selectedColor);
    inputLock = true;
    // The shift is relative: from entry 1 to 2 the band goes from 95 to 111.
    band.move(0.f, static_cast<float>(entrySpacing * delta));
    Game::instance().playSound(Move);
}

void MainState::choose() {
    Game& game = Game::instance();
    switch (selected) {
    case StartGame:
        // The new scene takes over after this step and deletes this menu.
        game.requestScene(new PlayScene);
        break;
    case WindowMode:
        switchWindowMode();
        break;
    case Credits:
        scene->pushState(&static_cast<MenuScene*>(scene)->creditsState);
        break;
    case Exit:
        game.quit = true;
        break;
    default:
        break;
    }
}

void MainState::switchWindowMode() {
    Game& game = Game::instance();
    // Flipped first, because makeEntry reads it to choose the new label.
    game.fullscreen = !game.fullscreen;
    game.createWindow();
    delete entries[WindowMode];
    entries[WindowMode] = makeEntry(WindowMode);
    entries[WindowMode]->setColor(selectedColor);
    // Without the lock, a fire still held would switch back in the next step.
    inputLock = true;
}

void MainState::draw(Canvas& window) {
    window.draw(band);
    for (const BMPText* text : entries)
        window.draw(*text);
}

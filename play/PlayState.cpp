/*
 * Loads the sheet and the rooms, builds what the play shows and draws it. The code that plays the
 * turns changes room, x, y, dir and hp; storeHero then copies the hero into the current Room, and
 * redraw builds both layers from that Room, so a move shows only after these two calls in this
 * order. init has to succeed first, because both index rooms. The texts and popups are raw
 * pointers owned here, and drawing leaves all of this state unchanged.
 */
#include "play/PlayState.h"

#include "app/DungeonSource.h"
#include "app/Game.h"
#include "data/AssetNames.h"
#include "dungeon/RoomDrawing.h"
#include "play/FormatNumber.h"
#include "play/Popup.h"
#include "screens/PlayScene.h"
#include "ui/BMPFont.h"
#include "ui/Picture.h"
#include "ui/ScreenLayout.h"

#include <algorithm>

namespace {

const sf::Color hitPointColor = paletteRed;
const sf::Color attackColor = paletteGrey;
const sf::Color defenceColor = paletteCyan;
const sf::Color messageColor = paletteGrey;

// Status numbers in the top-left corner, one line each.
// About a tenth of a second of steps.
constexpr int flashSteps = 8;

constexpr int statusLeft = 17;
constexpr int hitPointTop = 6;
constexpr int attackTop = 18;
constexpr int defenceTop = 30;

} // namespace

PlayState::PlayState() : roomLayer(sf::Quads), figureLayer(sf::Quads), inventory{heroStartWeapon} {}

// Deleting a null text does nothing, so a state whose init failed early is destroyed the same way.
PlayState::~PlayState() {
    for (BMPText* text : statusTexts)
        delete text;
    delete messageText;
    delete deadText;
    delete pausedText;
    clearPopups();
}

bool PlayState::init(PlayScene* owner) {
    scene = owner;
    Game& game = Game::instance();
    if (!game.stream.open(asset::sprites) || !sprites.loadFromStream(game.stream))
        return false;
    // Needs the sheet loaded just above. With impact off flashSprites stays null and drawFlashes
    // returns at once.
    if (game.settings.impact)
        makeFlashSprites();

    dir = startFacing;
    x = startX;
    y = startY;
    attackTimer = 0.f;
    refreshStatus();

    roomLayer.setPrimitiveType(sf::Quads);
    figureLayer.setPrimitiveType(sf::Quads);
    roomLayer.clear();
    figureLayer.clear();

    // The hero needs a start room, so a dungeon without rooms is refused like an unreadable one.
    if (!DungeonSource::loadRooms(game.stream, rooms) || rooms.empty())
        return false;

    // storeHero and redraw index rooms[room], so they wait until the rooms are known not to be
    // empty.
    room = startRoom;
    storeHero();
    redraw();
    return true;
}

void PlayState::enter() {
    inputLock = true;
    pauseHeld = true;
}

void PlayState::leave() {}

void PlayState::redraw() {
    roomLayer.clear();
    figureLayer.clear();
    const Room& current = rooms[room];
    current.build(roomLayer, figureLayer);
    addInventoryRow(roomLayer, inventory);
    // A message already showing is kept through redraws. takeLink and showRoom delete it and null
    // the pointer, which lets the next room's message be made.
    if (!messageText && !current.message.empty()) {
        messageText =
            Game::instance().font.makeText(messageCentre, messageTop, current.message, Center);
        messageText->setColor(messageColor);
    }
}

// The texts hold copies of the numbers, so a change to one of the values shows only after another
// call.
void PlayState::refreshStatus() {
    for (BMPText*& text : statusTexts) {
        delete text;
        text = nullptr;
    }
    const BMPFont& font = Game::instance().font;
    statusTexts[0] = font.makeText(statusLeft, hitPointTop,
                                   formatNumber(hp, 2, 4) + "/" + formatNumber(maxHp, 2, 4), Left);
    statusTexts[0]->setColor(hitPointColor);
    statusTexts[1] = font.makeText(statusLeft, attackTop, formatNumber(attack, 0, 4), Left);
    statusTexts[1]->setColor(attackColor);
    statusTexts[2] = font.makeText(statusLeft, defenceTop, formatNumber(defence, 0, 4), Left);
    statusTexts[2]->setColor(defenceColor);
}

void PlayState::popupAt(int column, int row, const std::string& text, PopupKind kind) {
    // Above the middle of the cell, over the figure's head.
    const ScreenPoint corner = cellCorner(column, row);
    // With Center, left is the x the text is centred on: a cell corner at (100, 50) gives x = 114
    // and a top of 72.
    const int left = corner.x + 14;
    const int top = corner.y + 22;
    Game& game = Game::instance();
    if (!game.settings.tintedPopups) {
        popups.push_back(new Popup(game.animFont.makeText(left, top, text, Center)));
        return;
    }
    // The white font takes the tint as it is; a black outline, the glyphs a pixel off each way,
    // keeps every tint readable on the pale floor and the dark walls alike.
    BMPText* tinted = game.font.makeText(left, top, text, Center);
    tinted->setColor(popupTint(kind));
    BMPText* outline = game.font.makeText(left, top, text, Center);
    // Copied before the clear, as all four shifted sets are built from it: 12 glyph vertices
    // become 48 in the outline.
    const sf::VertexArray glyphs = outline->vertices;
    outline->vertices.clear();
    for (const sf::Vector2f offset : {sf::Vector2f(-1.f, 0.f), sf::Vector2f(1.f, 0.f),
                                      sf::Vector2f(0.f, -1.f), sf::Vector2f(0.f, 1.f)})
        for (std::size_t i = 0; i < glyphs.getVertexCount(); ++i) {
            sf::Vertex vertex = glyphs[i];
            vertex.position += offset;
            vertex.color = sf::Color::Black;
            outline->vertices.append(vertex);
        }
    popups.push_back(new Popup(tinted, outline));
}

void PlayState::drawFlashes(Canvas& window, sf::RenderStates states) {
    if (flashes.empty() || !flashSprites)
        return;
    sf::VertexArray light(sf::Quads);
    for (const Flash& flash : flashes) {
        const ScreenPoint corner = cellCorner(flash.x, flash.y);
        // Figures are found by position alone: a quad counts when its first vertex lies exactly
        // here. If the figure has moved away since the blow, nothing matches and the flash draws
        // nothing.
        const sf::Vector2f at(float(corner.x), float(corner.y + figureDrop));
        for (std::size_t i = 0; i + 3 < figureLayer.getVertexCount(); i += 4)
            if (figureLayer[i].position == at)
                for (std::size_t k = 0; k < 4; ++k)
                    light.append(figureLayer[i + k]);
    }
    // The copied quads keep their texture coordinates, which fit because the white sheet has the
    // size and layout of the normal one.
    states.texture = flashSprites.get();
    window.draw(light, states);
}

void PlayState::makeFlashSprites() {
    if (!sprites.get())
        return;
    sf::Image sheet = sprites.get()->copyToImage();
    const sf::Vector2u size = sheet.getSize();
    for (unsigned row = 0; row < size.y; ++row)
        for (unsigned column = 0; column < size.x; ++column) {
            // Only pure black counts as outline: (0, 0, 0) is kept, while (1, 0, 0) already turns
            // white. Alpha is carried over.
            const sf::Color c = sheet.getPixel(column, row);
            // Ink goes white, the outline stays dark, so the struck figure keeps its shape.
            if (c.a > 0 && (c.r | c.g | c.b) != 0)
                sheet.setPixel(column, row, sf::Color(255, 255, 255, c.a));
        }
    flashSprites = std::make_unique<sf::Texture>();
    flashSprites->loadFromImage(sheet);
}

void PlayState::flashAt(int column, int row) {
    if (Game::instance().settings.impact)
        flashes.push_back({column, row, flashSteps});
}

void PlayState::placeHero(int column, int row, int facing) {
    x = column;
    y = row;
    dir = facing;
    storeHero();
}

// maxHp stays as it is, and the values are taken as given, without clamping.
void PlayState::setHeroValues(int hitPoints, int attackValue, int defenceValue) {
    hp = hitPoints;
    attack = attackValue;
    defence = defenceValue;
    refreshStatus();
}

void PlayState::releaseInputLock() {
    inputLock = false;
}

void PlayState::storeHero() {
    Room& current = rooms[room];
    current.heroX = x;
    current.heroY = y;
    current.heroDir = dir;
}

// room is set before storeHero, which writes into the room it names, and the hero is stored before
// redraw reads it. The index is not checked here, so it must be a valid one.
void PlayState::showRoom(int index, int column, int row, int facing) {
    clearPopups();
    delete messageText; // redraw makes it for the room shown
    messageText = nullptr;
    room = index;
    x = column;
    y = row;
    dir = facing;
    storeHero();
    redraw();
}

// Later draws cover earlier ones: flashes lie over the figures they repeat, and the pause panel
// comes last, over everything else.
void PlayState::draw(Canvas& window) {
    sf::RenderStates states(sprites.get());
    window.draw(roomLayer, states);
    window.draw(figureLayer, states);
    drawFlashes(window, states);
    for (BMPText* text : statusTexts)
        if (text)
            window.draw(*text);
    if (messageText)
        window.draw(*messageText);
    for (Popup* popup : popups) {
        if (popup->outline)
            window.draw(*popup->outline);
        window.draw(*popup->text);
    }
    if (deadText)
        window.draw(*deadText);
    if (paused && pausedText) {
        window.draw(pausedBacking);
        window.draw(*pausedText);
    }
}

// Flashes age by steps, popups by time. update calls this before it looks at hp, so both run on
// after a death but stand still during a pause.
void PlayState::updatePopups() {
    for (Flash& flash : flashes)
        --flash.stepsLeft;
    flashes.erase(std::remove_if(flashes.begin(), flashes.end(),
                                 [](const Flash& flash) { return flash.stepsLeft <= 0; }),
                  flashes.end());
    const float step = Game::instance().step;
    for (Popup* popup : popups)
        if (popup->alive)
            popup->update(step);
    // Closes the gaps in place; kept never passes i, so no popup is overwritten before it is
    // looked at. With the middle one of three ended, the third moves to slot 1 and the size
    // becomes 2.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < popups.size(); ++i) {
        if (popups[i]->alive)
            popups[kept++] = popups[i];
        else
            delete popups[i];
    }
    // Drops the leftover tail, whose pointers are deleted or already copied forward; keeping them
    // would delete popups twice.
    popups.resize(kept);
}

void PlayState::clearPopups() {
    for (Popup* popup : popups)
        delete popup;
    popups.clear();
    flashes.clear();
}

// updateDeath takes a null deadText as the sign of a new death, so hiding the banner while hp is
// still 0 brings the sound and the banner back on the next step.
void PlayState::showDeathBanner() {
    if (!deadText)
        deadText = Game::instance().animFont.makeText(deathBannerCentre, deathBannerTop,
                                                      "- You are DEAD -", Center);
}

void PlayState::hideDeathBanner() {
    delete deadText;
    deadText = nullptr;
}

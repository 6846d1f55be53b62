#include "app/Game.h"

#include "app/DataPlace.h"
#include "app/FramePacing.h"
#include "app/KeptRandomState.h"
#include "app/QuietAudio.h"
#include "app/Scene.h"
#include "app/SoundCheck.h"
#include "app/SoundId.h"
#include "app/SoundModule.h"
#include "app/StaleWindowEvents.h"
#include "app/WindowNotices.h"
#include "data/AssetLimits.h"
#include "data/AssetNames.h"
#include "data/PictureHeader.h"
#include "data/WavReader.h"
#include "screens/MenuScene.h"
#include "ui/Controls.h"
#include "ui/PictureTexture.h"
#include "ui/ScreenLayout.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

const char* const initFailureMessage = "Failed to initialize the game";

namespace {

constexpr float logicalWidth = float(screenWidth);
constexpr float logicalHeight = float(screenHeight);

// Full height, centred: the widest 4:3 column the window holds. A window narrower than 4:3 keeps
// its full width so the whole logical screen stays visible, at the price of a taller pixel.
sf::FloatRect viewportFor(sf::Vector2u size) {
    if (size.x == 0 || size.y == 0 ||
        (size.x * unsigned(screenHeight) == size.y * unsigned(screenWidth)))
        return sf::FloatRect(0.f, 0.f, 1.f, 1.f);
    float width =
        (static_cast<float>(size.y) * logicalWidth / logicalHeight) / static_cast<float>(size.x);
    if (width > 1.f)
        width = 1.f;
    return sf::FloatRect((1.f - width) / 2.f, 0.f, width, 1.f);
}

// The largest whole multiple of the logical screen the window holds, centred, black round it;
// a window smaller than the screen itself shows it as viewportFor does.
sf::FloatRect integerViewportFor(sf::Vector2u size) {
    const unsigned times =
        std::min(size.x / unsigned(screenWidth), size.y / unsigned(screenHeight));
    if (times == 0)
        return viewportFor(size);
    const float width = float(times * unsigned(screenWidth)) / float(size.x);
    const float height = float(times * unsigned(screenHeight)) / float(size.y);
    return sf::FloatRect((1.f - width) / 2.f, (1.f - height) / 2.f, width, height);
}

// Samples made quieter by the player's volume, in percent.
void scaleSamples(std::vector<std::int16_t>& samples, int volume) {
    if (volume >= 100)
        return;
    for (std::int16_t& sample : samples)
        sample = static_cast<std::int16_t>(int(sample) * volume / 100);
}

} // namespace

Game& Game::instance() {
    static Game game;
    return game;
}

namespace {
bool gameMade = false;
}

// Once the Game is made, with its window and textures, it stays one that draws.
void Game::drawNothing() {
    if (!gameMade)
        PictureTexture::drawNothing();
}

// The window library needs an X display for any window, even one never opened.
Game::Game() {
    gameMade = true;
    if (PictureTexture::drawing())
        window = std::make_unique<sf::RenderWindow>();
}

// The sound module's output is not the Game's: it goes before the Game, at the module's exit.
Game::~Game() {
    finishOpeningSound();
    delete current;
    delete pending;
    delete controls;
}

bool Game::init() {
    delete controls;
    controls = new Mixed(settings.keys, settings.pad);

    // The sounds are read meanwhile; every one is checked before the window all the same.
    SoundCheck sounds(stream.baseName, samples);
    if (!stream.open(asset::icon) || !pictureWithinLimits(stream) || !icon.loadFromStream(stream))
        return false;
    if (!stream.open(asset::font) || !font.load(stream, fontCellWidth, fontCellHeight, fontCharset))
        return false;
    if (!stream.open(asset::animFont) ||
        !animFont.load(stream, fontCellWidth, fontCellHeight, fontCharset))
        return false;
    auto* menu = new MenuScene;
    if (!menu->init()) {
        delete menu;
        return false;
    }
    if (!sounds.finish()) {
        delete menu;
        return false;
    }
    switchScene(menu);
    createWindow();
    return true;
}

namespace {
const sf::Color background(0, 0, 0, 255);
}

void Game::composeFrame(Scene* scene) {
    if (!window)
        return;
    window->clear(background);
    Canvas canvas(*window);
    if (scene)
        scene->draw(canvas);
}

void Game::drawFrame() {
    composeFrame(current);
    if (window)
        window->display();
}

void Game::signFrame(Scene* scene, FrameSignature& signature) {
    signature.add(background);
    if (window) {
        signature.addView(window->getView());
        signature.add(window->getSize());
    }
    Canvas canvas(signature);
    if (scene)
        scene->draw(canvas);
}

bool Game::frameChanged() {
    shown.next.clear();
    signFrame(current, shown.next);
    return shown.takeNext();
}

void Game::run() {
    sf::Clock clock;
    sf::Clock sincePresent;
    accumulator = 0.f;
    shown.invalidate();
    while ((!window || window->isOpen()) && !quit) {
        sf::Event event;
        while (window && window->pollEvent(event))
            handleEvent(event);
        // An uncovered or re-mapped window shows nothing of the game until it is presented again.
        if (window && exposure.contentsLost()) {
            shown.invalidate();
            ++exposures;
        }
        const float elapsed = clock.restart().asSeconds();
        const int steps =
            advance(unpaced ? step * static_cast<float>(unpacedSteps) : pacedFrameTime(elapsed));
        ++frames;
        if (steps > 1)
            ++multiStepFrames;
        // A Closed event shuts the window mid-frame; the loop ends at the top of the next one.
        if (window && !window->isOpen())
            continue;
        // Nobody watches an unpaced replay: it is checked at the speed of its logic.
        if (unpaced || !window)
            continue;
        // Drawing is nearly all the loop costs, and most steps change nothing on the screen.
        const bool safetyDue = sincePresent.getElapsedTime().asSeconds() >= presentAtLeastEvery;
        if (frameChanged() || safetyDue) {
            drawFrame();
            ++presents;
            sincePresent.restart();
            openSoundSoon();
        }
        // Where vertical sync holds display back, the next step is usually due already; elsewhere
        // the loop sleeps until it is.
        sf::sleep(sf::seconds(stepWait(accumulator + clock.getElapsedTime().asSeconds(), step)));
    }
    finishOpeningSound();
    if (window && window->isOpen())
        window->close();
}

int Game::advance(float seconds) {
    accumulator += seconds;
    int steps = 0;
    while (accumulator >= step && !pending) {
        accumulator -= step;
        ++steps;
        // Replayed controls that have run out end the run here: no step plays past the recording.
        if (current && (!controls || controls->nextStep()))
            current->update();
    }
    if (pending) {
        switchScene(pending);
        pending = nullptr;
        // Time spent loading the new scene is not made up for.
        accumulator = 0.f;
    }
    return steps;
}

void Game::handleEvent(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::Closed:
        if (window)
            window->close();
        break;
    case sf::Event::GainedFocus:
        shown.invalidate();
        if (controls)
            controls->enabled = true;
        break;
    case sf::Event::KeyPressed:
        if (controls)
            controls->keyPressed(event.key.code);
        break;
    case sf::Event::LostFocus:
        shown.invalidate();
        // Full screen keeps its input: the focus can only be lost to something laid over it.
        if (controls)
            controls->enabled = fullscreen;
        break;
    default:
        break;
    }
}

void Game::createWindow() {
    // A check of a recording switches the mode it records and shows nothing.
    if (!window)
        return;
    sf::Uint32 style = sf::Style::Titlebar | sf::Style::Close;
    if (fullscreen)
        style |= sf::Style::Fullscreen;
    const unsigned scale = static_cast<unsigned>(settings.scale);
    sf::VideoMode mode(scale * unsigned(screenWidth), scale * unsigned(screenHeight), 32);
    // Whole multiples are taken of the screen as it is, without switching its mode.
    if (fullscreen && settings.integerFullscreen)
        mode = sf::VideoMode::getDesktopMode();
    {
        WindowNotices notices;
        window->create(mode, "Valdrune", style, sf::ContextSettings(0, 0, 0, 2, 0));
        window->setVerticalSyncEnabled(true);
    }
    window->setMouseCursorVisible(false);
    // A held key is read from the keyboard every step; only a key's first press is news.
    window->setKeyRepeatEnabled(false);
    // The icon is drawn 32 x 32; its real size is passed so that an odd picture is never read
    // past its end, and a large one is left out: the X server would end the game over it.
    const sf::Vector2u iconSize = icon.getSize();
    if (iconSize.x > 0 && iconSize.y > 0 && iconSize.x <= iconSideLimit &&
        iconSize.y <= iconSideLimit)
        window->setIcon(iconSize.x, iconSize.y, icon.getPixelsPtr());
    view.reset(sf::FloatRect(0.f, 0.f, logicalWidth, logicalHeight));
    view.setViewport(fullscreen && settings.integerFullscreen
                         ? integerViewportFor(window->getSize())
                         : viewportFor(window->getSize()));
    window->setView(view);
    dropStaleWindowEvents(*window);
    exposure.watch(window->getSystemHandle());
    // A new window shows nothing until it is drawn.
    shown.invalidate();
}

void Game::requestScene(Scene* scene) {
    if (!scene->init()) {
        std::cout << initFailureMessage << std::endl;
        const std::string reason = dataFaultReason(stream.baseName);
        if (!reason.empty())
            std::cerr << reason << std::endl;
        std::exit(1);
    }
    pending = scene;
}

void Game::switchScene(Scene* scene) {
    finishOpeningSound();
    if (current) {
        current->deactivate();
        delete current;
    }
    current = scene;
    // The new scene's textures may reuse the old one's addresses: its first frame is always shown.
    shown.invalidate();
    if (current)
        current->activate();
}

void Game::openSound() {
    if (soundOpened)
        return;
    soundOpened = true;
    {
        // Whatever the sound libraries print meanwhile is dropped; a missing device is said once.
        QuietAudio quiet;
        KeptRandomState rolls;
        sound = loadSoundOutput(soundModules.empty() ? soundModulePlaces() : soundModules);
        soundDevice = sound && sound->deviceOpen();
    }
    // Each hand-over would try to open a device again.
    if (!soundDevice)
        return;
    for (std::size_t id = 0; id < samples.size(); ++id) {
        WavSamples& decoded = samples[id];
        scaleSamples(decoded.samples, settings.volume);
        if (!decoded.samples.empty())
            sound->load(static_cast<int>(id), decoded.samples.data(), decoded.samples.size(),
                        decoded.channelCount, decoded.sampleRate);
        decoded = WavSamples();
    }
}

void Game::playSound(int id) {
    if (soundListener)
        soundListener(id);
    // A check of a recording plays nothing: it opens neither the module nor a device; nor does a
    // game silent by choice.
    if (id < 0 || id >= soundCount || !window || settings.volume <= 0)
        return;
    finishOpeningSound();
    openSound();
    if (soundDevice) {
        sound->play(id);
    } else if (!noSoundSaid) {
        noSoundSaid = true;
        std::cerr << noSoundMessage << std::endl;
    }
}

void Game::openSoundSoon() {
    // Only the loop's thread reads this flag: the opener's own are the loop's again once it
    // has been waited for.
    if (soundStarted || !window || settings.volume <= 0)
        return;
    soundStarted = true;
    if (soundOpened)
        return;
    // The audio libraries draw from std::rand as they open a device, and so do the play's rolls:
    // the opening runs beside the loop only while the menu, which rolls nothing, is on, and a
    // scene switch waits for it. Elsewhere (a start straight in a room) it runs here, once.
    if (dynamic_cast<MenuScene*>(current))
        soundOpener = std::thread([this] { openSound(); });
    else
        openSound();
}

void Game::finishOpeningSound() {
    if (soundOpener.joinable())
        soundOpener.join();
}

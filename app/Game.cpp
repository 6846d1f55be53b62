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
#include "ui/ScreenLayout.h"

#include <cstdlib>
#include <iostream>

const char* const initFailureMessage = "Failed to initialize the game";

namespace {

constexpr unsigned windowWidth = 768;
constexpr unsigned windowHeight = 576;
constexpr float logicalWidth = float(screenWidth);
constexpr float logicalHeight = float(screenHeight);

// Full height, centred: the widest 4:3 column the window holds. A window narrower than 4:3 keeps
// its full width so the whole logical screen stays visible, at the price of a taller pixel.
sf::FloatRect viewportFor(sf::Vector2u size) {
    if (size.x == 0 || size.y == 0 || (size.x == windowWidth && size.y == windowHeight))
        return sf::FloatRect(0.f, 0.f, 1.f, 1.f);
    float width =
        (static_cast<float>(size.y) * logicalWidth / logicalHeight) / static_cast<float>(size.x);
    if (width > 1.f)
        width = 1.f;
    return sf::FloatRect((1.f - width) / 2.f, 0.f, width, 1.f);
}

} // namespace

Game& Game::instance() {
    static Game game;
    return game;
}

Game::Game() = default;

// The sound module's output is not the Game's: it goes before the Game, at the module's exit.
Game::~Game() {
    delete current;
    delete pending;
    delete controls;
}

bool Game::init() {
    delete controls;
    controls = new Mixed;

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
    window.clear(background);
    Canvas canvas(window);
    if (scene)
        scene->draw(canvas);
}

void Game::drawFrame() {
    composeFrame(current);
    window.display();
}

void Game::signFrame(Scene* scene, FrameSignature& signature) {
    signature.add(background);
    signature.addView(window.getView());
    signature.add(window.getSize());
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
    while (window.isOpen() && !quit) {
        sf::Event event;
        while (window.pollEvent(event))
            handleEvent(event);
        const float elapsed = clock.restart().asSeconds();
        const int steps =
            advance(unpaced ? step * static_cast<float>(unpacedSteps) : pacedFrameTime(elapsed));
        ++frames;
        if (steps > 1)
            ++multiStepFrames;
        // A Closed event shuts the window mid-frame; the loop ends at the top of the next one.
        if (!window.isOpen())
            continue;
        // Nobody watches an unpaced replay: it is checked at the speed of its logic.
        if (unpaced)
            continue;
        // Drawing is nearly all the loop costs, and most steps change nothing on the screen.
        const bool safetyDue = sincePresent.getElapsedTime().asSeconds() >= presentAtLeastEvery;
        if (frameChanged() || safetyDue) {
            drawFrame();
            ++presents;
            sincePresent.restart();
        }
        // Where vertical sync holds display back, the next step is usually due already; elsewhere
        // the loop sleeps until it is.
        sf::sleep(sf::seconds(stepWait(accumulator + clock.getElapsedTime().asSeconds(), step)));
    }
    if (window.isOpen())
        window.close();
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
        window.close();
        break;
    case sf::Event::GainedFocus:
        shown.invalidate();
        if (controls)
            controls->enabled = true;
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
    sf::Uint32 style = sf::Style::Titlebar | sf::Style::Close;
    if (fullscreen)
        style |= sf::Style::Fullscreen;
    {
        WindowNotices notices;
        window.create(sf::VideoMode(windowWidth, windowHeight, 32), "Valdrune", style,
                      sf::ContextSettings(0, 0, 0, 2, 0));
        window.setVerticalSyncEnabled(true);
    }
    window.setMouseCursorVisible(false);
    // The icon is drawn 32 x 32; its real size is passed so that an odd picture is never read
    // past its end, and a large one is left out: the X server would end the game over it.
    const sf::Vector2u iconSize = icon.getSize();
    if (iconSize.x > 0 && iconSize.y > 0 && iconSize.x <= iconSideLimit &&
        iconSize.y <= iconSideLimit)
        window.setIcon(iconSize.x, iconSize.y, icon.getPixelsPtr());
    view.reset(sf::FloatRect(0.f, 0.f, logicalWidth, logicalHeight));
    view.setViewport(viewportFor(window.getSize()));
    window.setView(view);
    dropStaleWindowEvents(window);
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
    if (!soundDevice) {
        std::cerr << noSoundMessage << std::endl;
        // Each hand-over would try to open a device again.
        return;
    }
    for (std::size_t id = 0; id < samples.size(); ++id) {
        WavSamples& decoded = samples[id];
        if (!decoded.samples.empty())
            sound->load(static_cast<int>(id), decoded.samples.data(), decoded.samples.size(),
                        decoded.channelCount, decoded.sampleRate);
        decoded = WavSamples();
    }
}

void Game::playSound(int id) {
    if (soundListener)
        soundListener(id);
    if (id < 0 || id >= soundCount)
        return;
    openSound();
    if (soundDevice)
        sound->play(id);
}

#include "app/Game.h"

#include "app/Scene.h"
#include "app/SoundId.h"
#include "screens/MenuScene.h"
#include "ui/Controls.h"

#include <cstdlib>
#include <iostream>

const char* const initFailureMessage = "Failed to initialize the game";

namespace {

// Indexed by SoundId.
const char* const soundFiles[soundCount] = {
    "error.wav", "levelup.wav", "hit.wav",  "miss.wav",
    "move.wav",  "potion.wav",  "dead.wav", "take.wav",
};

constexpr unsigned windowWidth = 768;
constexpr unsigned windowHeight = 576;
constexpr float logicalWidth = 256.f;
constexpr float logicalHeight = 192.f;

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

// The members then go in reverse declaration order: the channels before the buffers they play.
Game::~Game() {
    delete current;
    delete pending;
    delete controls;
}

bool Game::init() {
    delete controls;
    controls = new Mixed;

    if (!stream.open("valdrune.png") || !icon.loadFromStream(stream))
        return false;
    if (!stream.open("font.png") || !font.load(stream, 6, 12, fontCharset))
        return false;
    if (!stream.open("fontanim.png") || !animFont.load(stream, 6, 12, fontCharset))
        return false;
    for (int id = 0; id < soundCount; ++id) {
        if (!stream.open(soundFiles[id]) || !buffers[id].loadFromStream(stream))
            return false;
    }

    auto* menu = new MenuScene;
    if (!menu->init()) {
        delete menu;
        return false;
    }
    switchScene(menu);
    createWindow();
    return true;
}

void Game::run() {
    sf::Clock clock;
    accumulator = 0.f;
    while (window.isOpen() && !quit) {
        sf::Event event;
        while (window.pollEvent(event))
            handleEvent(event);
        const float elapsed = clock.restart().asSeconds();
        advance(unpaced ? step * static_cast<float>(unpacedSteps) : elapsed);
        // A Closed event shuts the window mid-frame; the loop ends at the top of the next one.
        if (!window.isOpen())
            continue;
        window.clear(sf::Color(0, 0, 0, 255));
        if (current)
            current->draw(window);
        window.display();
    }
    if (window.isOpen())
        window.close();
}

void Game::advance(float seconds) {
    accumulator += seconds;
    while (accumulator >= step && !pending) {
        accumulator -= step;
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
}

void Game::handleEvent(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::Closed:
        window.close();
        break;
    case sf::Event::GainedFocus:
        if (controls)
            controls->enabled = true;
        break;
    case sf::Event::LostFocus:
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
    window.create(sf::VideoMode(windowWidth, windowHeight, 32), "Valdrune", style,
                  sf::ContextSettings(0, 0, 0, 2, 0));
    window.setVerticalSyncEnabled(true);
    window.setMouseCursorVisible(false);
    // The icon is drawn 32 x 32; its real size is passed so that an odd picture is never read
    // past its end.
    const sf::Vector2u iconSize = icon.getSize();
    if (iconSize.x > 0 && iconSize.y > 0)
        window.setIcon(iconSize.x, iconSize.y, icon.getPixelsPtr());
    view.reset(sf::FloatRect(0.f, 0.f, logicalWidth, logicalHeight));
    view.setViewport(viewportFor(window.getSize()));
    window.setView(view);
}

void Game::requestScene(Scene* scene) {
    if (!scene->init()) {
        std::cout << initFailureMessage << std::endl;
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
    if (current)
        current->activate();
}

void Game::playSound(int id) {
    if (soundListener)
        soundListener(id);
    if (id < 0 || id >= soundCount)
        return;
    for (sf::Sound& channel : channels) {
        if (channel.getStatus() != sf::Sound::Playing) {
            channel.setBuffer(buffers[static_cast<std::size_t>(id)]);
            channel.setVolume(100.f);
            channel.play();
            return;
        }
    }
    // Every channel busy: the request is dropped, nothing is cut short.
}

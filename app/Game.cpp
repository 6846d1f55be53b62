#include "app/Game.h"

#include "app/Scene.h"
#include "ui/Controls.h"

// Skeleton: filled in by the core-loop work.
const char* const initFailureMessage = "Failed to initialize the game";

Game& Game::instance() {
    static Game game;
    return game;
}

Game::Game() = default;
Game::~Game() { delete controls; }

bool Game::init() { return false; }
void Game::run() {}
void Game::createWindow() {}
void Game::requestScene(Scene* scene) { pending = scene; }
void Game::switchScene(Scene* scene) { current = scene; }
void Game::playSound(int id) {
    if (soundListener)
        soundListener(id);
}
void Game::advance(float) {}
void Game::handleEvent(const sf::Event&) {}

// A whole session through the game library on the shipped data, for a leak checker to watch:
// the menu, the credits, a game left with Escape, a second game that ends in the hero's death,
// back to the menu, and "Exit". Every frame is drawn to the real window. It exits 0 when the
// script went as planned; the leak checker around it (LeakSanitizer in the sanitizer build,
// valgrind otherwise) reports anything still allocated and unreachable at exit.

#include "app/Game.h"
#include "play/PlayState.h"
#include "screens/MenuScene.h"
#include "screens/PlayScene.h"
#include "ui/ScriptedControls.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>

namespace {

ScriptedControls* controls = nullptr;

// What a frame of the main loop does, without its clock.
void frames(int count) {
    Game& game = Game::instance();
    for (int i = 0; i < count; ++i) {
        game.advance(game.step);
        game.drawFrame();
    }
}

void press(bool ScriptedControls::Held::*key) {
    controls->held.*key = true;
    frames(2);
    controls->release();
    frames(2);
}

void check(bool condition, const char* what) {
    if (!condition) {
        std::printf("leak run: %s\n", what);
        std::exit(2);
    }
}

// Keeps every library loaded so far (the GL driver among them) in memory until the process ends.
// The driver is otherwise unloaded at exit before the leak check, and what its globals still
// point to would then look leaked, allocated from code nobody can name.
void keepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

template <typename T> T* currentAs() {
    return dynamic_cast<T*>(Game::instance().current);
}

PlayScene* startGame() {
    press(&ScriptedControls::Held::fire); // "Start Game" is highlighted on a fresh menu
    PlayScene* scene = currentAs<PlayScene>();
    check(scene && scene->current == &scene->introState, "Start Game should show the intro");
    press(&ScriptedControls::Held::fire);
    check(scene->current == &scene->playState, "fire should leave the intro");
    return scene;
}

// Down the menu to the entry at index, from the top.
void choose(int index) {
    for (int i = 0; i < index; ++i)
        press(&ScriptedControls::Held::down);
    press(&ScriptedControls::Held::fire);
}

} // namespace

int main() {
    Game& game = Game::instance();
    game.stream.setBaseName(VALDRUNE_BUILD_DIR "/data");
    check(game.init(), "the game should start on the shipped data");
    keepLibrariesLoaded();
    delete game.controls;
    game.controls = controls = new ScriptedControls;
    frames(4);

    choose(2); // Credits
    MenuScene* menu = currentAs<MenuScene>();
    check(menu && menu->current == &menu->creditsState, "the credits should show");
    frames(40);
    press(&ScriptedControls::Held::escape);
    check(menu->current == &menu->mainState, "Escape should leave the credits");

    // Back to the top entry, then a game: a few steps around the first room, then Escape.
    for (int i = 0; i < 2; ++i)
        press(&ScriptedControls::Held::up);
    startGame();
    for (auto key : {&ScriptedControls::Held::right, &ScriptedControls::Held::down,
                     &ScriptedControls::Held::left, &ScriptedControls::Held::up,
                     &ScriptedControls::Held::fire})
        for (int i = 0; i < 3; ++i)
            press(key);
    press(&ScriptedControls::Held::escape);
    check(currentAs<MenuScene>() != nullptr, "Escape should come back to a menu");

    // A second game: a strong enemy next to a weak hero, who stands still until killed.
    PlayState& play = startGame()->playState;
    Room& room = play.rooms[play.room];
    Enemy enemy;
    enemy.type = 2;
    enemy.x = play.x + (play.x + 1 < room.w ? 1 : -1);
    enemy.y = play.y;
    enemy.dir = 3;
    enemy.dropType = -1;
    enemy.hp = 18;
    enemy.attack = 40;
    enemy.defence = 3;
    enemy.xp = 18;
    room.tiles[enemy.y * 7 + enemy.x] = 1;
    room.enemies.push_back(enemy);
    play.hp = 3;
    play.defence = 0;
    play.redraw();
    for (int i = 0; i < 80 * 30 && currentAs<PlayScene>(); ++i)
        frames(1);
    check(currentAs<MenuScene>() != nullptr, "the hero's death should lead back to a menu");

    frames(4);
    choose(3); // Exit
    check(game.quit, "Exit should end the game");
    game.window->close();
    return 0;
}

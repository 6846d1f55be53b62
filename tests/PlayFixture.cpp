/*
 * Gives each play test its own temporary data folder, a scripted set of controls and a record of
 * the sounds played. SetUp points the shared Game at that folder, and startGame then writes the
 * dungeon and builds a scene from it. Tests drive the scene with steps, tap or a bot. TearDown has
 * to undo what was hung on the Game, because that object outlives the test.
 */
#include "PlayFixture.h"

#include "data/AssetNames.h"
#include "tools/bot/PlaytestBot.h"
#include "ui/BMPFont.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

support::JsonObject emptyHandedEnemy(int x, int y, int type, int dir) {
    return support::enemy(x, y, type, dir).with("object", support::drop(-1, 0));
}

void PlayFixture::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "valdrune-play-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs the string's own writable
    // buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    const fs::path data = fs::path(dir) / "data";
    fs::create_directories(data);

    // The real pictures when the build has made them, plain placeholders for any still missing.
    const fs::path built = fs::path(VALDRUNE_BUILD_DIR) / "assets-out";
    std::error_code ignored;
    if (fs::is_directory(built, ignored))
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().extension() != ".json")
                fs::copy_file(entry.path(), data / entry.path().filename(), ignored);
    for (const char* picture : {asset::sprites, asset::intro, asset::win, asset::title, asset::band,
                                asset::font, asset::animFont}) {
        if (fs::exists(data / picture))
            continue;
        sf::Image image;
        image.create(450, 16, sf::Color(40, 40, 40));
        ASSERT_TRUE(image.saveToFile((data / picture).string()));
    }

    Game& game = Game::instance();
    game.stream.setBaseName((data).string());
    for (auto [font, name] :
         {std::pair{&game.font, asset::font}, {&game.animFont, asset::animFont}}) {
        // Set before the load, so the fonts have their cell size and character set even when the
        // picture can't be opened.
        font->glyphWidth = fontCellWidth;
        font->glyphHeight = fontCellHeight;
        font->charset = fontCharset;
        if (game.stream.open(name))
            font->load(game.stream, fontCellWidth, fontCellHeight, fontCharset);
    }

    delete game.controls;
    // The Game holds this object from here on. TearDown leaves it in place, and the next SetUp
    // deletes it.
    controls = new ScriptedControls;
    game.controls = controls;
    game.soundListener = [this](int id) { sounds.push_back(id); };
}

void PlayFixture::TearDown() {
    Game& game = Game::instance();
    scene.reset();
    delete game.pending;
    game.pending = nullptr;
    // The listener captured this fixture, which is about to be destroyed.
    game.soundListener = nullptr;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

void PlayFixture::writeDungeon(const std::vector<support::JsonObject>& rooms) {
    std::ofstream(fs::path(dir) / "data" / "dungeon.json") << support::dungeon(rooms);
}

std::unique_ptr<PlayScene> PlayFixture::newScene() {
    auto fresh = std::make_unique<PlayScene>();
    if (!fresh->init())
        return nullptr;
    return fresh;
}

void PlayFixture::startGame(const std::vector<support::JsonObject>& rooms) {
    // The dungeon file has to be there before the scene's init reads it.
    writeDungeon(rooms);
    scene = newScene();
    ASSERT_TRUE(scene);
    // Leave the intro without going through its input rules.
    scene->popState();
    ASSERT_EQ(scene->current, &scene->playState);
    // As if every key had been let go since the intro: the first held key acts at once.
    play().releaseInputLock();
    // Tests compare the whole list, so nothing heard during the start may stay in it.
    sounds.clear();
}

void PlayFixture::steps(int n) {
    for (int i = 0; i < n; ++i)
        scene->update();
}

void PlayFixture::placeHero(int column, int row, int facing) {
    play().placeHero(column, row, facing);
}

// Takes two steps of game time, so timers and enemies may move on during both.
void PlayFixture::tap(bool ScriptedControls::Held::*key) {
    controls->held.*key = true;
    steps(1);
    controls->release();
    steps(1);
}

bool PlayFixture::botPlays(PlaytestBot& bot, long stepLimit,
                           const std::function<void(long)>& afterStep) {
    for (long step = 0; step < stepLimit; ++step) {
        // Both outcomes are looked at before the bot decides, so it is never asked to play on
        // after a win or a death.
        if (scene->current == &scene->endState)
            return true;
        if (play().hp <= 0)
            return false;
        bot.decide(play(), controls->held);
        scene->update();
        if (afterStep)
            afterStep(step);
    }
    return false;
}

std::vector<std::string> PlayFixture::popupTexts() {
    std::vector<std::string> texts;
    for (const Popup* popup : play().popups)
        texts.push_back(textOf(popup->text));
    return texts;
}

void PlayFixture::clearPopups() {
    // The list holds plain pointers, so clearing it alone would leak the popups.
    for (Popup* popup : play().popups)
        delete popup;
    play().popups.clear();
}

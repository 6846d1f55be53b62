#include "GameAssets.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "data/AssetNames.h"
#include "screens/MenuScene.h"
#include "screens/PlayScene.h"
#include "support/DungeonJson.h"
#include "ui/ScriptedControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

using gametest::textOf;

// A started game on its title menu, with scripted controls and every sound request noted.
class Menu : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        gametest::writeGameData(folder, {}, gametest::startUpEntries());
        game.stream.setBaseName(folder / "data");
        ASSERT_TRUE(game.init());
        delete game.controls;
        game.controls = controls = new ScriptedControls;
        game.soundListener = [this](int id) { sounds.push_back(id); };
        menu = dynamic_cast<MenuScene*>(game.current);
        ASSERT_NE(menu, nullptr);
        main = &menu->mainState;
    }

    // Runs steps with the given controls held.
    void hold(ScriptedControls::Held held, int steps = 1) {
        controls->held = held;
        for (int i = 0; i < steps; ++i)
            menu->update();
    }
    void release(int steps = 1) { hold({}, steps); }
    // Presses and releases one control, as a player tapping it.
    void tap(ScriptedControls::Held held) {
        hold(held);
        release();
    }
    // Highlights the given entry from "Start Game", then clears the sounds heard so far.
    void highlight(int entry) {
        release();
        for (int i = 0; i < entry; ++i)
            tap(down);
        ASSERT_EQ(main->selected, entry);
        sounds.clear();
    }
    float bandTop() const { return main->band.getPosition().y; }
    std::string label(int entry) const {
        return textOf(*main->entries[static_cast<std::size_t>(entry)]);
    }
    int moves() const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), Move)); }

    static constexpr ScriptedControls::Held up{true, false, false, false, false, false};
    static constexpr ScriptedControls::Held down{false, true, false, false, false, false};
    static constexpr ScriptedControls::Held fire{false, false, false, false, true, false};
    static constexpr ScriptedControls::Held escape{false, false, false, false, false, true};

    packtest::TempFolder folder;
    Game& game = Game::instance();
    ScriptedControls* controls = nullptr;
    MenuScene* menu = nullptr;
    MainState* main = nullptr;
    std::vector<int> sounds;
};

TEST_F(Menu, OpensOnStartGameWithTheBandBehindIt) {
    EXPECT_EQ(menu->current, main);
    EXPECT_TRUE(menu->states.empty());
    EXPECT_EQ(main->selected, 0);
    EXPECT_EQ(main->band.getPosition(), sf::Vector2f(71, 79));
    // The band picture is 116 x 16; its one-pixel frame is cut off.
    EXPECT_EQ(main->band.getTextureRect(), sf::IntRect(1, 1, 114, 14));
    const char* labels[] = {"Start Game", "Window Mode", "Credits", "Exit"};
    for (int entry = 0; entry < 4; ++entry) {
        const BMPText& text = *main->entries[static_cast<std::size_t>(entry)];
        EXPECT_EQ(label(entry), labels[entry]);
        EXPECT_EQ(text.getPosition().y, 78.f + 16 * entry);
        EXPECT_EQ(text.vertices[0].color, entry == 0 ? sf::Color(0, 0, 0) : sf::Color(205, 205, 0));
    }
    EXPECT_EQ(main->entries[0]->getPosition().x, 98.f);
    EXPECT_EQ(main->entries[3]->getPosition().x, 116.f);
}

TEST_F(Menu, HeldDownMovesOneEntryOnly) {
    release();
    hold(down, 20);
    EXPECT_EQ(main->selected, 1);
    EXPECT_EQ(bandTop(), 95.f);
    EXPECT_EQ(moves(), 1);
    EXPECT_EQ(main->entries[0]->vertices[0].color, main->normalColor);
    EXPECT_EQ(main->entries[1]->vertices[0].color, main->selectedColor);

    release();
    hold(down, 3);
    EXPECT_EQ(main->selected, 2);
    EXPECT_EQ(bandTop(), 111.f);
}

TEST_F(Menu, NoWrapAroundAtEitherEnd) {
    release();
    hold(up);
    EXPECT_EQ(main->selected, 0);
    EXPECT_FALSE(main->inputLock); // nothing happened, so nothing to wait for
    highlight(3);
    hold(down);
    EXPECT_EQ(main->selected, 3);
    EXPECT_EQ(bandTop(), 79.f + 48);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Menu, UpAndDownTogetherMoveUpThenBackDown) {
    highlight(2);
    hold({true, true, false, false, false, false});
    EXPECT_EQ(main->selected, 2);
    EXPECT_EQ(bandTop(), 111.f);
    EXPECT_EQ(moves(), 2);
}

TEST_F(Menu, UpAndFireOnCreditsSwitchTheWindowModeInOneStep) {
    highlight(2);
    hold({true, false, false, false, true, false});
    EXPECT_EQ(main->selected, 1);
    EXPECT_TRUE(game.fullscreen);
    EXPECT_EQ(label(1), "Fullscreen");
    EXPECT_EQ(moves(), 2);
    EXPECT_EQ(menu->current, main);
    game.fullscreen = false;
}

TEST_F(Menu, WindowModeLabelNamesTheModeAfterEachSwitch) {
    highlight(1);
    tap(fire);
    EXPECT_TRUE(game.fullscreen);
    EXPECT_TRUE(game.window->isOpen());
    EXPECT_EQ(label(1), "Fullscreen");
    EXPECT_EQ(main->entries[1]->vertices[0].color, main->selectedColor);
    EXPECT_EQ(main->entries[1]->getPosition(), sf::Vector2f(98, 94));
    // Whatever size full screen gives, the logical screen fills the height from the top.
    const sf::FloatRect viewport = game.window->getView().getViewport();
    EXPECT_EQ(viewport.top, 0.f);
    EXPECT_EQ(viewport.height, 1.f);
    EXPECT_NEAR(viewport.left * 2 + viewport.width, 1.f, 1e-6f);

    // A menu built while full screen says so too.
    MenuScene fresh;
    ASSERT_TRUE(fresh.init());
    EXPECT_EQ(textOf(*fresh.mainState.entries[1]), "Fullscreen");

    tap(fire);
    EXPECT_FALSE(game.fullscreen);
    EXPECT_EQ(label(1), "Window Mode");
    EXPECT_EQ(game.window->getSize(), sf::Vector2u(768, 576));
    EXPECT_EQ(game.window->getView().getViewport(), sf::FloatRect(0, 0, 1, 1));
    EXPECT_EQ(main->selected, 1);
    EXPECT_EQ(moves(), 2);
}

TEST_F(Menu, HeldEscapeKeepsTheLock) {
    highlight(1);
    hold(down); // the move sets the lock
    ASSERT_EQ(main->selected, 2);
    hold(escape, 5); // down let go, Escape still held
    hold({false, true, false, false, false, true}, 3);
    EXPECT_EQ(main->selected, 2);
    release();
    hold(down);
    EXPECT_EQ(main->selected, 3);
}

TEST_F(Menu, FocusLossClearsTheLockSoAHeldFireActsOnReturn) {
    highlight(2);
    hold(fire); // opens the credits ...
    ASSERT_EQ(menu->current, &menu->creditsState);
    hold(fire, 5); // ... whose lock holds while fire stays down
    EXPECT_EQ(menu->current, &menu->creditsState);

    sf::Event focus;
    focus.type = sf::Event::LostFocus;
    game.handleEvent(focus);
    hold(fire, 3);
    EXPECT_EQ(menu->current, &menu->creditsState);
    EXPECT_FALSE(menu->creditsState.inputLock);

    focus.type = sf::Event::GainedFocus;
    game.handleEvent(focus);
    hold(fire);
    EXPECT_EQ(menu->current, main);
}

TEST_F(Menu, CreditsEnteredAndLeftWithFireHeld) {
    highlight(2);
    hold(fire);
    ASSERT_EQ(menu->current, &menu->creditsState);
    EXPECT_EQ(menu->states, std::vector<State*>{main});
    EXPECT_EQ(moves(), 1);
    hold(fire, 10);
    hold({true, true, false, false, false, false}, 3); // up and down only count as held here
    EXPECT_EQ(menu->current, &menu->creditsState);
    EXPECT_EQ(moves(), 1);

    release();
    hold({false, false, false, false, true, true}, 4); // fire and Escape together: one return
    EXPECT_EQ(menu->current, main);
    EXPECT_TRUE(menu->states.empty());
    EXPECT_EQ(moves(), 2);
    // Back on "Credits", and the fire that left does not open them again until released.
    EXPECT_EQ(main->selected, 2);
    EXPECT_EQ(bandTop(), 111.f);
    EXPECT_EQ(menu->current, main);
    release();
    hold(escape);
    EXPECT_EQ(menu->current, main);
    release();
    hold(fire);
    EXPECT_EQ(menu->current, &menu->creditsState);
}

TEST_F(Menu, CreditsShowSevenRedCentredLines) {
    const CreditsState& credits = menu->creditsState;
    ASSERT_EQ(credits.lines.size(), 7u);
    EXPECT_EQ(textOf(*credits.lines[2]), "'Advances Chevalier");
    EXPECT_EQ(textOf(*credits.lines[3]), "au nom de Dieu'");
    EXPECT_EQ(textOf(*credits.lines[6]), "v" VALDRUNE_VERSION);
    const std::string charset = fontCharset;
    for (std::size_t i = 0; i < credits.lines.size(); ++i) {
        const BMPText& line = *credits.lines[i];
        EXPECT_EQ(line.getPosition().y, 78.f + 12 * static_cast<float>(i)) << "line " << i;
        // Every character has a cell, so each line is centred on x 128 as drawn.
        EXPECT_EQ(line.count, line.capacity) << "line " << i;
        EXPECT_LE(line.capacity, 42) << "line " << i;
        EXPECT_EQ(line.getPosition().x, 128.f - 3.f * static_cast<float>(line.capacity))
            << "line " << i;
        EXPECT_EQ(line.vertices[0].color, sf::Color(205, 0, 0)) << "line " << i;
    }
    EXPECT_GT(credits.lines[0]->count, 1);
    EXPECT_GT(credits.lines[5]->count, 1);
}

TEST_F(Menu, StartGameHandsANewPlaySceneOverAtTheEndOfTheStep) {
    sf::Image picture;
    picture.create(256, 256, sf::Color(40, 40, 40));
    for (const char* name : {asset::sprites, asset::intro, asset::win})
        ASSERT_TRUE(picture.saveToFile(folder / ("data/" + std::string(name))));
    folder.write("data/dungeon.json", support::dungeon({support::room(7, 7)}));

    release();
    hold(fire);
    EXPECT_EQ(sounds, std::vector<int>{Move});
    EXPECT_EQ(game.current, menu); // the menu finishes its step
    ASSERT_NE(dynamic_cast<PlayScene*>(game.pending), nullptr);

    Scene* play = game.pending;
    game.advance(0.f);
    EXPECT_EQ(game.current, play);
    EXPECT_EQ(game.pending, nullptr);
}

TEST_F(Menu, StartGameWhosePlaySceneCannotLoadEndsWithTheFailureMessage) {
    // The fixture holds only what the menu needs: no sprite sheet, dungeon or play pictures.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(2, 1); // the message goes to standard output; let the death test see it
            // The process ends inside the request, before the fixture could remove its folder.
            static std::filesystem::path leftover;
            leftover = folder.path;
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(leftover, ignored);
            });
            release();
            hold(fire);
        },
        // The reason names what the fixture lacks.
        ::testing::ExitedWithCode(1),
        "(^|\n)Failed to initialize the game\nvaldrune: [^\n]*sprites\\.png[^\n]*\n$");
}

TEST_F(Menu, ExitPlaysMoveAndSetsQuit) {
    highlight(3);
    hold(fire);
    EXPECT_TRUE(game.quit);
    EXPECT_EQ(sounds, std::vector<int>{Move});
    EXPECT_EQ(game.current, menu);
}

} // namespace

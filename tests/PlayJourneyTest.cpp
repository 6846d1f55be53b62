/*
 * Runs whole games through the Game's own scene switching instead of stepping one scene by hand.
 * The tests hand a menu to the Game and then press keys frame by frame, looking up the current
 * scene after each switch. The fixture's own scene pointer stays empty here.
 */
#include "PlayFixture.h"

#include "screens/MenuScene.h"

namespace {

using namespace support; // the dungeon builders

// A whole game through the Game's own scene switching: menu, intro, two rooms, the ending, and
// back to a menu.
class PlayJourney : public PlayFixture {
  protected:
    // The Game holds the running scene in these tests, so it is deleted here, before the base
    // class removes the data folder.
    void TearDown() override {
        Game& game = Game::instance();
        delete game.current;
        game.current = nullptr;
        PlayFixture::TearDown();
    }
    void frames(int n) {
        Game& game = Game::instance();
        // Advances by exactly one step's length of time for each frame.
        for (int i = 0; i < n; ++i)
            game.advance(game.step);
    }
    void press(bool ScriptedControls::Held::*key) {
        controls->held.*key = true;
        frames(1);
        controls->release();
        frames(1);
    }
    // Null when the current scene is of another kind, which lets a test check that a switch
    // happened.
    PlayScene* playScene() { return dynamic_cast<PlayScene*>(Game::instance().current); }
};

TEST_F(PlayJourney, FromTheMenuToTheEndingAndBack) {
    writeDungeon(
        {room(7, 7).with("message", "Hall").with("links", {link(6, 0, TowardXPlus, Door, 1, 0, 0)}),
         room(2, 1).with("objects", {object(1, 0, ObjectType::Goal).with("mod", 0)})});
    Game& game = Game::instance();
    auto* menu = new MenuScene;
    ASSERT_TRUE(menu->init());
    game.switchScene(menu);

    frames(1);
    controls->held.fire = true; // "Start Game" is highlighted
    frames(1);
    PlayScene* started = playScene();
    ASSERT_NE(started, nullptr);
    // Fire is still held from the menu and must not skip the intro; only a release and a new press
    // do.
    frames(5);
    EXPECT_EQ(started->current, &started->introState);
    controls->release();
    frames(1);
    press(&ScriptedControls::Held::fire);
    ASSERT_EQ(started->current, &started->playState);

    // Five presses take the hero from x = 1 to the door cell at x = 6, and the sixth goes through
    // the door to (0, 0) of room 1.
    for (int i = 0; i < 6; ++i)
        press(&ScriptedControls::Held::right);
    EXPECT_EQ(started->playState.room, 1);
    press(&ScriptedControls::Held::right);
    EXPECT_EQ(started->current, &started->endState);

    // The game leaves this play scene now, so what follows asks the Game and not the old pointer.
    press(&ScriptedControls::Held::fire);
    EXPECT_NE(dynamic_cast<MenuScene*>(game.current), nullptr);
}

TEST_F(PlayJourney, EscapeInPlayComesBackToAFreshMenu) {
    writeDungeon({room(7, 7)});
    Game& game = Game::instance();
    auto* menu = new MenuScene;
    ASSERT_TRUE(menu->init());
    game.switchScene(menu);
    frames(1);
    press(&ScriptedControls::Held::fire);
    ASSERT_NE(playScene(), nullptr);
    // The first press left the menu for the intro; this one leaves the intro for the play.
    press(&ScriptedControls::Held::fire);
    ASSERT_EQ(playScene()->current, &playScene()->playState);

    press(&ScriptedControls::Held::escape);
    auto* back = dynamic_cast<MenuScene*>(game.current);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->current, &back->mainState);
    EXPECT_EQ(back->mainState.selected, 0);
}

} // namespace

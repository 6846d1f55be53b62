#include "PlayFixture.h"

#include "screens/MenuScene.h"

namespace {

using namespace support; // the dungeon builders

// A room with an enemy two cells from the hero, so that it walks up to him if anything runs.
JsonObject roomWithEnemy() {
    return room(7, 7)
        .with("data", tiles(7, 7))
        .with("enemies", {emptyHandedEnemy(4, 3, 0, TowardXMinus)});
}

class Pause : public PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        startGame({roomWithEnemy()});
        placeHero(1, 3, 2);
        // The popup gives the snapshot a live timer; without one, popupTimer would be -1 before
        // and after.
        play().popupAt(2, 2, "Hit");
        play().attackTimer = 0.f;
        // As if P had been let go since the intro.
        play().pauseHeld = false;
    }
    // The things a running step changes: the enemy, its timers, the popup and the hero's timer.
    struct World {
        int enemyX, enemyY, enemyDir;
        float enemyMoveTimer, heroAttackTimer, popupTimer;
        std::size_t popups;
        // The floats are compared exactly because a paused step must leave the timers untouched,
        // not merely close.
        bool operator==(const World& o) const {
            return enemyX == o.enemyX && enemyY == o.enemyY && enemyDir == o.enemyDir &&
                   enemyMoveTimer == o.enemyMoveTimer && heroAttackTimer == o.heroAttackTimer &&
                   popupTimer == o.popupTimer && popups == o.popups;
        }
    };
    World world() {
        const Enemy& enemy = currentRoom().enemies[0];
        const float popupTimer = play().popups.empty() ? -1.f : play().popups[0]->timer;
        return {enemy.x,
                enemy.y,
                enemy.dir,
                enemy.moveTimer,
                play().attackTimer,
                popupTimer,
                play().popups.size()};
    }
};

TEST_F(Pause, NothingMovesWhilePausedAndEverythingGoesOnAfter) {
    tap(&ScriptedControls::Held::pause);
    ASSERT_TRUE(play().paused);
    const World before = world();
    const std::size_t soundsBefore = sounds.size();
    // Long enough for the enemy to walk to the hero and strike, and for the popup to end.
    steps(400);
    EXPECT_TRUE(world() == before);
    EXPECT_EQ(sounds.size(), soundsBefore);
    EXPECT_EQ(play().hp, play().maxHp);

    tap(&ScriptedControls::Held::pause);
    ASSERT_FALSE(play().paused);
    steps(400);
    // One changed field is enough to show that the steps run again.
    EXPECT_FALSE(world() == before);
}

TEST_F(Pause, HeldArrowsDoNotWalkWhilePaused) {
    tap(&ScriptedControls::Held::pause);
    controls->held.right = true;
    steps(50);
    EXPECT_EQ(play().x, 1);
}

TEST_F(Pause, OnePressPausesHoweverLongItIsHeld) {
    controls->held.pause = true;
    // 100 is even, so a pause that flipped on every held step would be off again at the end.
    steps(100);
    EXPECT_TRUE(play().paused);
    controls->release();
    steps(1);
    EXPECT_TRUE(play().paused);
}

TEST_F(Pause, ThePausedBannerShowsOnlyWhilePaused) {
    EXPECT_EQ(play().pausedText, nullptr);
    tap(&ScriptedControls::Held::pause);
    ASSERT_NE(play().pausedText, nullptr);
    EXPECT_EQ(textOf(play().pausedText), "Paused");
    tap(&ScriptedControls::Held::pause);
    EXPECT_FALSE(play().paused);
}

// Whatever lies under the banner, floor, wall or a figure, it stands on a black panel a few
// pixels larger than the text, framed so the panel itself shows against a black hole.
TEST_F(Pause, TheBannerStandsOnAFramedBlackPanel) {
    tap(&ScriptedControls::Held::pause);
    ASSERT_NE(play().pausedText, nullptr);
    const BMPText& text = *play().pausedText;
    const sf::FloatRect glyphs(text.getPosition(), {float(text.width), float(text.glyphHeight)});
    const sf::RectangleShape& panel = play().pausedBacking;
    const sf::FloatRect inside(panel.getPosition(), panel.getSize());
    EXPECT_EQ(panel.getFillColor(), sf::Color::Black);
    EXPECT_GE(panel.getOutlineThickness(), 1.f);
    EXPECT_NE(panel.getOutlineColor(), sf::Color::Black);
    // A margin of at least one pixel of black round every glyph.
    EXPECT_LE(inside.left, glyphs.left - 1);
    EXPECT_LE(inside.top, glyphs.top - 1);
    EXPECT_GE(inside.left + inside.width, glyphs.left + glyphs.width + 1);
    EXPECT_GE(inside.top + inside.height, glyphs.top + glyphs.height + 1);
}

TEST_F(Pause, EscapeWhilePausedReturnsToTheMenu) {
    tap(&ScriptedControls::Held::pause);
    controls->held.escape = true;
    steps(1);
    // The cast gives null both when no scene is pending and when the pending one is of another
    // kind.
    EXPECT_NE(dynamic_cast<MenuScene*>(pending()), nullptr);
}

TEST_F(Pause, ADeadHeroCannotPause) {
    play().hp = 0;
    // With hp at 0 the tap also lets the play notice the death, which brings up deadText.
    tap(&ScriptedControls::Held::pause);
    EXPECT_FALSE(play().paused);
    EXPECT_NE(play().deadText, nullptr);
}

TEST_F(Pause, APressHeldFromBeforeThePlayDoesNotPause) {
    controls->held.pause = true;
    // SetUp has cleared pauseHeld, so the play is entered again with the button already down. That
    // press must be let go before a new one counts.
    play().enter();
    steps(5);
    EXPECT_FALSE(play().paused);
    controls->release();
    steps(1);
    tap(&ScriptedControls::Held::pause);
    EXPECT_TRUE(play().paused);
}

TEST_F(Pause, PInTheMenuDoesNothing) {
    MenuScene menu;
    ASSERT_TRUE(menu.init());
    controls->release();
    // One update runs with nothing held and its sounds are cleared, so that what is checked below
    // comes from P.
    menu.update();
    sounds.clear();
    controls->held.pause = true;
    for (int i = 0; i < 10; ++i)
        menu.update();
    EXPECT_EQ(menu.current, &menu.mainState);
    EXPECT_EQ(menu.mainState.selected, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(pending(), nullptr);
}

} // namespace

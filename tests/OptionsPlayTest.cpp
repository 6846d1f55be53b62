// The options that change play or its pictures, in a small dungeon through scripted controls:
// held walking, tinted popups and the impact flash. Each case restores the rules' settings.

#include "PlayFixture.h"

#include "dungeon/RoomDrawing.h"
#include "ui/Canvas.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <cmath>

namespace {

using Held = ScriptedControls::Held;
using namespace support; // the dungeon builders

// The logical screen as the play state draws it.
sf::Image drawn(PlayState& play) {
    sf::RenderTexture target;
    target.create(256, 192);
    target.clear(sf::Color::Black);
    Canvas canvas(target);
    play.draw(canvas);
    target.display();
    return target.getTexture().copyToImage();
}

// Relative luminance, 0 for black to 1 for white.
double luminance(sf::Color colour) {
    auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

int pixelsOf(const sf::Image& image, sf::Color colour) {
    int count = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            count += image.getPixel(x, y) == colour;
    return count;
}

// A 7 x 7 room of floor but for the walls.
JsonObject walledRoom(const std::vector<std::pair<int, int>>& walls) {
    return room(7, 7).with("data", tiles(7, 7, walls));
}

class OptionsPlay : public PlayFixture {
  protected:
    void TearDown() override {
        Game::instance().settings = Settings();
        PlayFixture::TearDown();
    }
    // Holds Right for two seconds of steps from the start cell; the cells walked.
    int cellsInTwoSecondsOfRight() {
        startGame({room(7, 7)});
        const int from = play().x;
        controls->held.right = true;
        steps(2 * stepsPerSecond);
        controls->release();
        return play().x - from;
    }
};

TEST_F(OptionsPlay, HeldWalkingRepeatsAfterTheDelayAndThenAtTheRepeat) {
    EXPECT_EQ(cellsInTwoSecondsOfRight(), 1);
    TearDown();
    SetUp();
    Game::instance().settings.walk = {true, 250, 180};
    // One at once, one after 250 ms, then one every 180 ms until the wall stops it: x 1 to 6.
    EXPECT_EQ(cellsInTwoSecondsOfRight(), 5);
}

TEST_F(OptionsPlay, HeldWalkingNeverRepeatsAnAttackOrAPush) {
    Game::instance().settings.walk = {true, 100, 100};
    startGame({room(7, 7).with("enemies", {emptyHandedEnemy(3, 0, 0, TowardXMinus)})});
    controls->held.right = true;
    steps(1); // onto (2, 0), next to the enemy
    ASSERT_EQ(play().x, 2);
    const int enemyHp = currentRoom().enemies[0].hp;
    steps(stepsPerSecond);
    EXPECT_EQ(play().x, 2);
    EXPECT_EQ(currentRoom().enemies[0].hp, enemyHp) << "a held key struck without a new press";
}

// By the rules a key held after a walk holds the enemies too; a held walk goes on, and so do they.
TEST_F(OptionsPlay, EnemiesGoOnDuringAHeldWalkOnly) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "walk = held" : "walk = press");
        Game::instance().settings.walk.held = held;
        startGame(
            {walledRoom({{3, 0}}).with("enemies", {emptyHandedEnemy(5, 5, 0, TowardYMinus)})});
        controls->held.right = true;
        steps(1); // onto (2, 0), before the wall
        ASSERT_EQ(play().x, 2);
        const float moveTimer = currentRoom().enemies[0].moveTimer;
        steps(stepsPerSecond);
        EXPECT_EQ(play().x, 2);
        EXPECT_EQ(currentRoom().enemies[0].moveTimer != moveTimer ||
                      currentRoom().enemies[0].x != 5 || currentRoom().enemies[0].y != 5,
                  held);
        TearDown();
        SetUp();
    }
}

TEST_F(OptionsPlay, TintedPopupsTellTheirKindsApart) {
    Game::instance().settings.tintedPopups = true;
    startGame({room(7, 7)});
    const PopupKind kinds[] = {PopupKind::HeroHurt, PopupKind::EnemyHurt, PopupKind::Heal,
                               PopupKind::Miss, PopupKind::LevelUp};
    for (PopupKind kind : kinds)
        play().popupAt(3, 3, "1", kind);
    ASSERT_EQ(play().popups.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const Popup& popup = *play().popups[i];
        ASSERT_NE(popup.outline, nullptr);
        EXPECT_EQ(popup.text->vertices[0].color, popupTint(kinds[i]));
    }
    // Drawn, each kind shows its own colour on the floor and the wall behind it.
    for (PopupKind kind : kinds) {
        clearPopups();
        const int before = pixelsOf(drawn(play()), popupTint(kind));
        play().popupAt(3, 3, "MISS!", kind);
        play().popupAt(0, 0, "MISS!", kind);
        EXPECT_GT(pixelsOf(drawn(play()), popupTint(kind)), before + 20) << int(kind);
    }
    // Told apart at a glance: every two tints differ by a clear step in some channel, and each
    // stands against its black outline, whatever the floor or wall behind, as well as body text
    // must against its page (a contrast of 4.5).
    for (PopupKind a : kinds) {
        const sf::Color ca = popupTint(a);
        EXPECT_GE((luminance(ca) + 0.05) / 0.05, 4.5) << int(a);
        for (PopupKind b : kinds) {
            if (a == b)
                continue;
            const sf::Color cb = popupTint(b);
            const int step =
                std::max({std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b)});
            EXPECT_GE(step, 100) << int(a) << " against " << int(b);
        }
    }
}

TEST_F(OptionsPlay, PlainPopupsStayTheRules) {
    startGame({room(7, 7)});
    play().popupAt(3, 3, "MISS!", PopupKind::Miss);
    ASSERT_EQ(play().popups.size(), 1u);
    EXPECT_EQ(play().popups[0]->outline, nullptr);
    EXPECT_EQ(textOf(*play().popups[0]->text), "MISS!");
}

// The summed light of the hero's box on the logical screen, as the play state draws it.
long heroLight(PlayState& play) {
    const sf::Image image = drawn(play);
    const ScreenPoint corner = cellCorner(play.x, play.y);
    long light = 0;
    for (int y = corner.y + figureDrop; y < corner.y + figureDrop + 24; ++y)
        for (int x = corner.x; x < corner.x + 32; ++x) {
            const sf::Color c = image.getPixel(unsigned(x), unsigned(y));
            light += c.r + c.g + c.b;
        }
    return light;
}

TEST_F(OptionsPlay, AFlashDrawsTheStruckFigureLighter) {
    Game::instance().settings.impact = true;
    startGame({room(7, 7)});
    const long before = heroLight(play());
    play().flashAt(play().x, play().y);
    EXPECT_GT(heroLight(play()), before + before / 5);
    steps(stepsPerSecond / 10 + 1);
    EXPECT_EQ(heroLight(play()), before);
}

TEST_F(OptionsPlay, AStruckFigureFlashesForAboutATenthOfASecond) {
    for (bool impact : {false, true}) {
        SCOPED_TRACE(impact ? "impact on" : "impact off");
        Game::instance().settings.impact = impact;
        startGame({room(7, 7)});
        play().flashAt(play().x, play().y);
        EXPECT_EQ(play().flashes.size(), impact ? 1u : 0u);
        steps(stepsPerSecond / 10 + 1);
        EXPECT_TRUE(play().flashes.empty());
        TearDown();
        SetUp();
    }
}

} // namespace

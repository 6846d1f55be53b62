#include "app/Game.h"
#include "app/Scene.h"
#include "screens/PlayScene.h"
#include "ui/ScriptedControls.h"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Held = ScriptedControls::Held;

// One line of the session: these controls held for so many steps.
struct Hold {
    Held held;
    int steps;
};

Held only(bool Held::*key) {
    Held held;
    held.*key = true;
    return held;
}

// A player's session on the shipped data: the idle menu, the highlight moving, the credits and
// back, a game started past the intro, walking into walls, enemies and objects (floating texts
// rising), the pause, and Escape back to a new menu.
std::vector<Hold> session() {
    std::vector<Hold> lines = {
        {{}, 40}, {only(&Held::down), 3}, {{}, 5},  {only(&Held::down), 3},
        {{}, 5},  {only(&Held::fire), 2}, {{}, 30}, {only(&Held::escape), 2},
        {{}, 10}, {only(&Held::up), 2},   {{}, 4},  {only(&Held::up), 2},
        {{}, 6},  {only(&Held::fire), 2}, {{}, 30}, {only(&Held::fire), 2},
        {{}, 20},
    };
    // Walking about the first rooms, released between moves as a player does.
    bool Held::*const moves[] = {&Held::right, &Held::right, &Held::up,   &Held::fire,
                                 &Held::left,  &Held::down,  &Held::down, &Held::fire,
                                 &Held::right, &Held::up,    &Held::left, &Held::fire};
    for (int round = 0; round < 3; ++round)
        for (bool Held::*move : moves) {
            lines.push_back({only(move), 3});
            lines.push_back({{}, 6 + round * 4});
        }
    lines.push_back({only(&Held::pause), 2});
    lines.push_back({{}, 30});
    lines.push_back({only(&Held::pause), 2});
    lines.push_back({{}, 40});
    lines.push_back({only(&Held::escape), 2});
    lines.push_back({{}, 40});
    return lines;
}

bool samePixels(const sf::Image& a, const sf::Image& b) {
    const sf::Vector2u size = a.getSize();
    return size == b.getSize() &&
           std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), std::size_t(size.x) * size.y * 4) == 0;
}

// What has been drawn into the window so far.
sf::Image windowPixels(sf::RenderWindow& window, sf::Texture& grab) {
    grab.update(window);
    return grab.copyToImage();
}

// The loop draws a frame only when it differs from what the window shows. Played both ways, step
// by step: the frame the always-drawing loop makes at each step is the picture the window holds
// at that step, whether or not it was presented then.
TEST(ShownFrame, AnUnchangedScreenIsNotDrawnAndEveryStepShowsTheAlwaysDrawnPicture) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Game& game = Game::instance();
    game.stream.setBaseName(VALDRUNE_BUILD_DIR "/data");
    ASSERT_TRUE(game.init());
    auto* controls = new ScriptedControls;
    delete game.controls;
    game.controls = controls;

    sf::Texture grab;
    ASSERT_TRUE(grab.create(game.window->getSize().x, game.window->getSize().y));
    sf::Image shown;
    int steps = 0;
    int presents = 0;
    bool played = false;
    for (const Hold& line : session()) {
        controls->held = line.held;
        for (int i = 0; i < line.steps; ++i, ++steps) {
            game.advance(game.step);
            played = played || dynamic_cast<PlayScene*>(game.current);
            if (game.frameChanged()) {
                game.composeFrame(game.current);
                shown = windowPixels(*game.window, grab);
                game.window->display();
                ++presents;
            }
            game.composeFrame(game.current);
            const sf::Image always = windowPixels(*game.window, grab);
            ASSERT_TRUE(samePixels(always, shown)) << "step " << steps;
        }
    }
    EXPECT_TRUE(played);
    // Most steps of a session change nothing on the screen.
    EXPECT_LT(presents, steps / 2) << presents << " presents in " << steps << " steps";
    EXPECT_GT(presents, 10);
}

// A scene whose picture changes on the steps it is told; its draw counts the real draws.
class BlinkingScene : public Scene {
  public:
    bool init() override { return true; }
    void update() override {
        ++updates;
        if (updates % 20 == 0)
            mark.setFillColor(updates % 40 == 0 ? sf::Color::White : sf::Color::Red);
    }
    void draw(Canvas& canvas) override {
        canvas.draw(mark);
        if (canvas.target)
            ++draws;
    }
    void activate() override {}
    void deactivate() override {}
    sf::RectangleShape mark{sf::Vector2f(8.f, 8.f)};
    int updates = 0;
    int draws = 0;
};

// Besides a changed picture, a new window, a change of focus and a new scene are presented.
TEST(ShownFrame, AFreshWindowFocusOrSceneIsPresentedWhatever) {
    Game& game = Game::instance();
    auto* scene = new BlinkingScene;
    game.switchScene(scene);
    game.createWindow();
    EXPECT_TRUE(game.frameChanged()); // a new window
    EXPECT_FALSE(game.frameChanged());
    for (int i = 0; i < 19; ++i) {
        scene->update();
        EXPECT_FALSE(game.frameChanged()) << "update " << scene->updates;
    }
    scene->update();
    EXPECT_TRUE(game.frameChanged()); // the colour changed
    EXPECT_FALSE(game.frameChanged());

    sf::Event focus;
    focus.type = sf::Event::LostFocus;
    game.handleEvent(focus);
    EXPECT_TRUE(game.frameChanged());
    focus.type = sf::Event::GainedFocus;
    game.handleEvent(focus);
    EXPECT_TRUE(game.frameChanged());

    game.switchScene(new BlinkingScene);
    EXPECT_TRUE(game.frameChanged());
    EXPECT_FALSE(game.frameChanged());
    game.window->close();
}

// The loop itself: an idle scene is presented about once a second, and every step still runs.
TEST(ShownFrame, TheLoopPresentsAnIdleSceneOnlyAsASafetyNet) {
    Game& game = Game::instance();
    auto* scene = new BlinkingScene;
    game.switchScene(scene);
    game.createWindow();
    game.unpaced = false;
    // The loop ends after 2.5 s of steps; the picture changes every 20 steps until then.
    struct Stopper : Controls {
        bool up() override { return false; }
        bool down() override { return false; }
        bool left() override { return false; }
        bool right() override { return false; }
        bool fire() override { return false; }
        bool escape() override { return false; }
        bool nextStep() override {
            if (++steps >= 200)
                Game::instance().quit = true;
            return true;
        }
        int steps = 0;
    };
    delete game.controls;
    game.controls = new Stopper;
    game.quit = false;
    const long exposuresBefore = game.exposures;
    game.run();
    game.quit = false;
    // 10 changes of colour and the first frame; the safety net adds at most three, and each time
    // another test's window uncovered this one, one more.
    EXPECT_GE(scene->draws, 11);
    EXPECT_LE(scene->draws, 14 + (game.exposures - exposuresBefore));
    EXPECT_GE(scene->updates, 200);
}

} // namespace

#include "app/Game.h"
#include "app/SampledControls.h"
#include "app/Scene.h"
#include "ui/ScriptedControls.h"

#include <gtest/gtest.h>

namespace {

// Counts its updates; optionally requests another scene during one of them.
class CountingScene : public Scene {
  public:
    bool init() override {
        ++inits;
        return true;
    }
    void update() override {
        ++updates;
        if (updates == requestOnUpdate)
            Game::instance().requestScene(next);
    }
    void draw(Canvas&) override {}
    void activate() override { ++activations; }
    void deactivate() override { *deactivated = true; }

    int inits = 0;
    int updates = 0;
    int activations = 0;
    int requestOnUpdate = 0;
    Scene* next = nullptr;
    // Points at the scene's own flag by default, so deactivate has somewhere to write even when no
    // test is listening.
    bool* deactivated = &ignored;
    bool ignored = false;
};

class GameLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time left over from an earlier test would shift the step counts below.
        game.accumulator = 0.f;
        scene = new CountingScene;
        game.switchScene(scene);
    }
    Game& game = Game::instance();
    CountingScene* scene = nullptr;
};

TEST_F(GameLoop, FrameOfFourHundredthsRunsThreeStepsAndCarriesTheRest) {
    // A step is 0.0125 s: three take 0.0375 of the 0.04 and leave 0.0025.
    game.advance(0.04f);
    EXPECT_EQ(scene->updates, 3);
    EXPECT_NEAR(game.accumulator, 0.0025f, 1e-5f);

    // The carried time plus one more step's worth makes exactly one further update.
    game.advance(0.0125f);
    EXPECT_EQ(scene->updates, 4);
    EXPECT_NEAR(game.accumulator, 0.0025f, 1e-5f);
}

TEST_F(GameLoop, FrameShorterThanAStepRunsNoUpdate) {
    game.advance(0.01f);
    EXPECT_EQ(scene->updates, 0);
    EXPECT_NEAR(game.accumulator, 0.01f, 1e-6f);
    // 0.01 carried plus 0.003 makes 0.013, just past one step.
    game.advance(0.003f);
    EXPECT_EQ(scene->updates, 1);
}

TEST_F(GameLoop, SceneRequestedInFirstDueUpdateStopsTheRest) {
    bool oldDeactivated = false;
    auto* next = new CountingScene;
    scene->requestOnUpdate = 1;
    scene->next = next;
    scene->deactivated = &oldDeactivated;

    game.advance(0.05f); // four steps due

    EXPECT_EQ(next->inits, 1);
    EXPECT_EQ(next->activations, 1);
    EXPECT_EQ(next->updates, 0);
    EXPECT_TRUE(oldDeactivated);
    EXPECT_EQ(game.current, next);
    EXPECT_EQ(game.pending, nullptr);
    // The three steps still due are dropped with their time: the new scene starts from zero, not
    // from the 0.0375 s that remained.
    EXPECT_EQ(game.accumulator, 0.f);
}

// A recording ends at the step in which the game quit, however many steps that frame held, so a
// replay, which plays nothing after the quit, plays every recorded step.
TEST_F(GameLoop, RecordingAndReplayStopAtTheStepThatQuits) {
    struct QuitOnSecondUpdate : CountingScene {
        void update() override {
            CountingScene::update();
            if (updates == 2)
                Game::instance().quit = true;
        }
    };
    Controls* saved = game.controls;
    Recording recording;
    auto* quitting = new QuitOnSecondUpdate;
    game.switchScene(quitting);
    game.controls = new RecordingControls(new ScriptedControls, recording);
    game.advance(0.05f); // four steps due
    EXPECT_EQ(quitting->updates, 2);
    EXPECT_EQ(recording.steps, 2u);

    game.quit = false;
    game.accumulator = 0.f;
    auto* replayed = new QuitOnSecondUpdate;
    game.switchScene(replayed);
    auto* replay = new ReplayControls(recording, false);
    delete game.controls;
    game.controls = replay;
    game.advance(0.0125f);
    game.advance(0.0125f);
    game.advance(0.0125f);
    EXPECT_EQ(replayed->updates, 2);
    EXPECT_TRUE(replay->allPlayed());

    delete game.controls;
    game.controls = saved;
    game.quit = false;
}

TEST(GameEvents, FocusLossDisablesControlsOnlyInAWindow) {
    Game& game = Game::instance();
    // The game's own controls are freed before being replaced, and the scripted ones stay in place
    // after the test.
    delete game.controls;
    game.controls = new ScriptedControls;
    sf::Event lost;
    lost.type = sf::Event::LostFocus;
    sf::Event gained;
    gained.type = sf::Event::GainedFocus;

    game.fullscreen = false;
    game.handleEvent(lost);
    EXPECT_FALSE(game.controls->enabled);
    game.handleEvent(gained);
    EXPECT_TRUE(game.controls->enabled);

    // Only the flag is set, no window is opened; handleEvent decides by the flag alone here.
    game.fullscreen = true;
    game.handleEvent(lost);
    EXPECT_TRUE(game.controls->enabled);
    game.fullscreen = false;
}

// Sets quit in its first update, which also changes what it shows, and notes whether a frame was
// drawn into the window after that.
class QuittingScene : public Scene {
  public:
    bool init() override { return true; }
    void update() override {
        ++updates;
        Game::instance().quit = true;
        mark.setFillColor(sf::Color::Red); // the shape starts white
    }
    void draw(Canvas& canvas) override {
        canvas.draw(mark);
        if (canvas.target && Game::instance().quit)
            ++drawsAfterQuit;
    }
    sf::RectangleShape mark{sf::Vector2f(8.f, 8.f)};
    void activate() override {}
    void deactivate() override {}
    int updates = 0;
    int drawsAfterQuit = 0;
};

TEST(GameRun, QuitSetDuringAnUpdateStillDrawsThatFrameThenClosesTheWindow) {
    Game& game = Game::instance();
    auto* scene = new QuittingScene;
    game.switchScene(scene);
    game.createWindow();
    ASSERT_TRUE(game.window->isOpen());
    EXPECT_EQ(game.window->getSize(), sf::Vector2u(768, 576));

    game.run();

    // A slow first frame may hold several due steps, and all of them run before the check of quit.
    EXPECT_GE(scene->updates, 1);
    EXPECT_EQ(scene->drawsAfterQuit, 1);
    EXPECT_FALSE(game.window->isOpen());
}

TEST(GameRun, ClosedEventClosesTheWindow) {
    Game& game = Game::instance();
    game.createWindow();
    sf::Event closed;
    closed.type = sf::Event::Closed;
    game.handleEvent(closed);
    EXPECT_FALSE(game.window->isOpen());
}

} // namespace

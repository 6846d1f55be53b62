// The controls between the player and the game in a recorded or replayed run: what one step saw
// is what the recording holds, and a replay plays those steps and not one more.

#include "app/SampledControls.h"
#include "app/Game.h"
#include "app/Scene.h"
#include "ui/ScriptedControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes, in each step, what the game's controls answer.
class WatchingScene : public Scene {
  public:
    bool init() override { return true; }
    void update() override {
        Controls& controls = *Game::instance().controls;
        std::string seen = controls.enabled ? "" : "!";
        seen += controls.up() ? "u" : "";
        seen += controls.right() ? "r" : "";
        seen += controls.fire() ? "f" : "";
        seen += controls.pause() ? "p" : "";
        steps.push_back(seen);
    }
    void draw(Canvas&) override {}
    void activate() override {}
    void deactivate() override {}

    std::vector<std::string> steps;
};

class RunControls : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = game.controls;
        game.controls = nullptr;
        game.accumulator = 0.f;
        game.quit = false;
        scene = new WatchingScene;
        game.switchScene(scene);
    }
    void TearDown() override {
        delete game.controls;
        game.controls = saved;
        game.quit = false;
    }
    Game& game = Game::instance();
    Controls* saved = nullptr;
    WatchingScene* scene = nullptr;
};

TEST_F(RunControls, ARecordingHoldsWhatEachStepSaw) {
    Recording recording;
    auto* player = new ScriptedControls;
    auto* recorder = new RecordingControls(player, recording);
    game.controls = recorder;

    player->held.right = true;
    game.advance(2 * game.step);
    player->held.fire = true;
    player->held.pause = true;
    game.advance(game.step);
    // Focus lost: nothing held counts, and the recording says input was off.
    recorder->enabled = false;
    game.advance(3 * game.step);
    recorder->enabled = true;
    player->release();
    game.advance(game.step);

    EXPECT_EQ(scene->steps, (std::vector<std::string>{"r", "r", "rfp", "!", "!", "!", ""}));
    ASSERT_EQ(recording.runs.size(), 4u);
    EXPECT_EQ(controlLetters(recording.runs[0].controls), "r");
    EXPECT_EQ(recording.runs[0].steps, 2u);
    EXPECT_EQ(controlLetters(recording.runs[1].controls), "rfp");
    EXPECT_EQ(controlLetters(recording.runs[2].controls), "!-");
    EXPECT_EQ(recording.runs[2].steps, 3u);
    EXPECT_EQ(controlLetters(recording.runs[3].controls), "-");
    EXPECT_EQ(recording.steps, 7u);
}

TEST_F(RunControls, AReplayPlaysItsStepsThenEndsTheRun) {
    Recording recording;
    for (std::uint8_t controls :
         {StepBits::enabled | StepBits::up, StepBits::enabled | StepBits::up, 0,
          StepBits::enabled | StepBits::fire})
        recording.addStep(static_cast<std::uint8_t>(controls));
    auto* replay = new ReplayControls(recording, false);
    game.controls = replay;

    // Focus events between steps change nothing: the recording says when input was on.
    replay->enabled = false;
    game.advance(1.f); // 80 steps due
    EXPECT_EQ(scene->steps, (std::vector<std::string>{"u", "u", "!", "f"}));
    EXPECT_TRUE(game.quit);
    EXPECT_TRUE(replay->allPlayed());
    EXPECT_FALSE(replay->stoppedEarly);
}

TEST_F(RunControls, AWindowModeSwitchIsNotedBeforeTheNextStep) {
    Recording recording;
    game.controls = new RecordingControls(new ScriptedControls, recording);
    game.advance(2 * game.step);
    game.fullscreen = true;
    game.advance(game.step);
    game.fullscreen = false;
    EXPECT_EQ(recording.outcomes, (std::vector<std::string>{"switch to fullscreen before step 3"}));
}

// A recording holds at most maxRecordedSteps: the run ends there, so every recording written
// can be read back.
TEST_F(RunControls, AFullRecordingEndsTheRun) {
    Recording recording;
    game.controls = new RecordingControls(new ScriptedControls, recording);
    for (std::uint32_t i = 0; i < maxRecordedSteps; ++i)
        ASSERT_TRUE(game.controls->nextStep());
    EXPECT_FALSE(game.quit);
    EXPECT_FALSE(game.controls->nextStep());
    EXPECT_TRUE(game.quit);
    EXPECT_EQ(recording.steps, maxRecordedSteps);
}

} // namespace

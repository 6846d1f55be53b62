/*
 * Checks which state a scene holds as current, what it keeps stacked beneath, and in which order
 * the states' leave and enter hooks run on set, push and pop. Two recording states append their
 * name and hook to one shared list, which the tests compare whole. The fixture empties that list
 * before each test, and a test empties it again after its own setup call.
 */
#include "app/Scene.h"
#include "app/State.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> hooks;

class RecordingState : public State {
  public:
    explicit RecordingState(std::string stateName) : name(std::move(stateName)) {}
    void update() override {}
    void draw(Canvas&) override {}
    void enter() override { hooks.push_back(name + " enter"); }
    void leave() override { hooks.push_back(name + " leave"); }
    std::string name;
};

class BareScene : public Scene {
  public:
    bool init() override { return true; }
    void update() override {}
    void draw(Canvas&) override {}
    void activate() override {}
    void deactivate() override {}
};

class SceneStates : public ::testing::Test {
  protected:
    void SetUp() override { hooks.clear(); }
    BareScene scene;
    RecordingState a{"A"};
    RecordingState b{"B"};
};

TEST_F(SceneStates, PopOnEmptyStackChangesNothing) {
    scene.setState(&a);
    // Drops the "A enter" of the setup, so an empty list below means the pop itself ran no hook.
    hooks.clear();
    scene.popState();
    EXPECT_EQ(scene.current, &a);
    EXPECT_TRUE(hooks.empty());
}

TEST_F(SceneStates, PushWithoutCurrentPushesNothing) {
    scene.pushState(&a);
    EXPECT_EQ(scene.current, &a);
    // With no current state there is nothing to save, so the push acts as a plain set.
    EXPECT_TRUE(scene.states.empty());
    EXPECT_EQ(hooks, (std::vector<std::string>{"A enter"}));
}

TEST_F(SceneStates, SetSameStateLeavesThenEnters) {
    scene.setState(&a);
    hooks.clear();
    scene.setState(&a);
    EXPECT_EQ(hooks, (std::vector<std::string>{"A leave", "A enter"}));
}

TEST_F(SceneStates, PushThenPopRestoresWithHooksInOrder) {
    scene.setState(&a);
    hooks.clear();
    scene.pushState(&b);
    scene.popState();
    EXPECT_EQ(scene.current, &a);
    EXPECT_TRUE(scene.states.empty());
    EXPECT_EQ(hooks, (std::vector<std::string>{"A leave", "B enter", "B leave", "A enter"}));
}

} // namespace

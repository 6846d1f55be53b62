/*
 * Checks what Mixed reports for real keys, pressed on the display with xdotool, and for presses
 * handed to it through keyPressed(). Each parameterised case presses its keys, waits until SFML
 * sees the probe key, then compares six answers with enabled on, off and on again. The plain tests
 * press no real key and need a display with none held, so a case ends by releasing its keys and
 * waiting for that.
 */
#include "ui/Controls.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Held {
    bool up, down, left, right, fire, escape;
};

struct KeyCase {
    const char* name;
    const char* keys; // xdotool key names, space separated
    // The key waited for before the controls are read. Where two are pressed it is the last one
    // named: for "Up Down", seeing Down means Up was sent before it.
    sf::Keyboard::Key probe;
    Held expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// A failed ASSERT_EQ leaves only this helper, not the calling test; after a failed keydown it is
// the test's wait for the key that stops it.
void xdotool(const std::string& action, const std::string& keys) {
    const std::string command = "xdotool " + action + " " + keys;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Polls because a press may not be readable as soon as xdotool returns: 100 tries 10 ms apart, so
// about one second before giving up.
bool waitForKey(sf::Keyboard::Key key, bool down) {
    for (int i = 0; i < 100; ++i) {
        if (sf::Keyboard::isKeyPressed(key) == down)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

Held query(Mixed& controls) {
    return {controls.up(),    controls.down(), controls.left(),
            controls.right(), controls.fire(), controls.escape()};
}

void expectHeld(const Held& actual, const Held& expected, const char* what) {
    EXPECT_EQ(actual.up, expected.up) << what << ": up";
    EXPECT_EQ(actual.down, expected.down) << what << ": down";
    EXPECT_EQ(actual.left, expected.left) << what << ": left";
    EXPECT_EQ(actual.right, expected.right) << what << ": right";
    EXPECT_EQ(actual.fire, expected.fire) << what << ": fire";
    EXPECT_EQ(actual.escape, expected.escape) << what << ": escape";
}

class HeldKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(HeldKeys, ReadWhileEnabledAndNothingWhileDisabled) {
    const KeyCase& c = GetParam();
    Mixed controls;
    xdotool("keydown", c.keys);
    ASSERT_TRUE(waitForKey(c.probe, true)) << "the display never saw " << c.keys;

    expectHeld(query(controls), c.expected, "enabled");
    // The keys stay down throughout, so an all-false answer comes from the flag alone, and setting
    // it again must show them without a new press.
    controls.enabled = false;
    expectHeld(query(controls), Held{}, "disabled");
    controls.enabled = true;
    expectHeld(query(controls), c.expected, "enabled again");

    xdotool("keyup", c.keys);
    EXPECT_TRUE(waitForKey(c.probe, false));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeys,
    ::testing::Values(
        KeyCase{"Z", "z", sf::Keyboard::Z, {false, false, false, false, true, false}},
        KeyCase{
            "Return", "Return", sf::Keyboard::Return, {false, false, false, false, true, false}},
        KeyCase{"UpAndDownTogether",
                "Up Down",
                sf::Keyboard::Down,
                {true, true, false, false, false, false}},
        KeyCase{"LeftAndRightTogether",
                "Left Right",
                sf::Keyboard::Right,
                {false, false, true, true, false, false}},
        KeyCase{
            "Escape", "Escape", sf::Keyboard::Escape, {false, false, false, false, false, true}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A key the window saw go down and come up again between two steps: the keyboard says it is up,
// the step after counts it as held all the same, and the one after that does not.
TEST(Controls, AKeyTappedBetweenTwoStepsCountsAsHeldInTheNextStepOnly) {
    Mixed controls;
    // No real key goes down in this test, so left and fire can come only from the two keyPressed()
    // calls.
    controls.nextStep();
    controls.keyPressed(sf::Keyboard::Return);
    controls.keyPressed(sf::Keyboard::Left);
    EXPECT_FALSE(controls.fire()) << "before the step that follows the tap";
    controls.nextStep();
    expectHeld(query(controls), Held{false, false, true, false, true, false}, "the next step");
    controls.enabled = false;
    expectHeld(query(controls), Held{}, "that step, without the focus");
    controls.enabled = true;
    controls.nextStep();
    expectHeld(query(controls), Held{}, "the step after");
}

TEST(Controls, NothingIsHeldWhenNoKeyIsDown) {
    Mixed controls;
    expectHeld(query(controls), Held{}, "idle");
}

} // namespace

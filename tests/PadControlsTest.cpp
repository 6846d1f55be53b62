// The pad options of the real controls, read through a stand-in joystick: no pad is attached
// where the tests run.

#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

// Replaces the joystick hardware. Axes and buttons a test has not set read as 0 and false, because
// operator[] on a map adds the missing key. All pads share one set of values: pad 0's axes answer
// even while it is unplugged, and button ignores the pad number.
class StandInPads : public JoystickSource {
  public:
    bool connected(unsigned pad) override { return plugged[pad]; }
    float axis(unsigned pad, sf::Joystick::Axis which) override {
        return pad == 0 || plugged[pad] ? axes[which] : 0.f;
    }
    bool button(unsigned, unsigned which) override { return buttons[which]; }

    std::array<bool, sf::Joystick::Count> plugged{};
    std::map<sf::Joystick::Axis, float> axes;
    std::map<unsigned, bool> buttons;
};

TEST(PadControls, TheDeadZoneIgnoresDrift) {
    StandInPads pads;
    pads.plugged[0] = true;
    struct Case {
        int deadzone;
        float x;
        bool right;
    };
    // With a dead zone of 25 a reading of 20 is ignored and 30 counts as right. With 0 even 2
    // counts, but a stick at exactly 0 must not.
    const Case cases[] = {{0, 2.f, true}, {0, 0.f, false}, {25, 20.f, false}, {25, 30.f, true}};
    for (const Case& c : cases) {
        PadOptions options;
        options.deadzone = c.deadzone;
        Mixed controls(KeyMap(), options, &pads);
        pads.axes[sf::Joystick::X] = c.x;
        controls.nextStep();
        EXPECT_EQ(controls.right(), c.right) << c.deadzone << " " << c.x;
        EXPECT_FALSE(controls.left());
    }
}

TEST(PadControls, TheHatCountsOnlyWithDpadOn) {
    StandInPads pads;
    pads.plugged[0] = true;
    pads.axes[sf::Joystick::PovY] = 100.f; // the hat pressed up
    pads.axes[sf::Joystick::PovX] = -100.f;
    for (bool dpad : {false, true}) {
        PadOptions options;
        options.dpad = dpad;
        Mixed controls(KeyMap(), options, &pads);
        controls.nextStep();
        EXPECT_EQ(controls.up(), dpad);
        EXPECT_EQ(controls.left(), dpad);
        EXPECT_FALSE(controls.down());
    }
}

TEST(PadControls, APadPluggedInLaterIsUsedOnlyWithHotplug) {
    for (bool hotplug : {false, true}) {
        StandInPads pads;
        PadOptions options;
        options.hotplug = hotplug;
        Mixed controls(KeyMap(), options, &pads);
        // Plugged in only after the controls were built. Button 0 reads as down for every pad
        // here, so with hotplug off fire() stays false only if the unplugged pad 0 is not listened
        // to.
        pads.plugged[2] = true;
        pads.buttons[0] = true;
        controls.nextStep();
        EXPECT_EQ(controls.fire(), hotplug);
        EXPECT_EQ(controls.padId, hotplug ? 2u : 0u);
    }
}

TEST(PadControls, FireButtonsReplaceButtonZero) {
    StandInPads pads;
    pads.plugged[0] = true;
    PadOptions options;
    options.fire = {2, 3};
    Mixed controls(KeyMap(), options, &pads);
    pads.buttons[0] = true;
    controls.nextStep();
    EXPECT_FALSE(controls.fire());
    // No nextStep follows this press, so fire() has to read the button at the moment it is called.
    pads.buttons[3] = true;
    EXPECT_TRUE(controls.fire());
}

} // namespace

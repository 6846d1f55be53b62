// The input is a settings file's text, as the game reads any file the player's folder holds: the
// reader must turn any bytes into settings within their ranges, with every fault one line that
// says where it is, and no key bound to two controls.

#include "FuzzSupport.h"

#include "app/Settings.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SettingsReader reader;
    reader.readText("f", text);
    // The same text as --set lines, one per line.
    std::size_t from = 0;
    while (from < text.size() && from < 512) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        reader.readOverride(text.substr(from, end - from));
        from = end + 1;
    }
    const Settings settings = reader.resolve();
    for (const std::string& fault : reader.faults) {
        FUZZ_CHECK(fault.compare(0, 2, "f:") == 0 || fault.compare(0, 6, "--set:") == 0);
        FUZZ_CHECK(fault.find('\n') == std::string::npos);
    }
    FUZZ_CHECK(settings.volume >= 0 && settings.volume <= 100);
    FUZZ_CHECK(settings.scale >= 1 && settings.scale <= 8);
    FUZZ_CHECK(settings.pad.deadzone >= 0 && settings.pad.deadzone <= 99);
    FUZZ_CHECK(settings.walk.delayMs >= 0 && settings.walk.delayMs <= walkDelayLimit);
    FUZZ_CHECK(settings.walk.repeatMs >= walkRepeatLeast &&
               settings.walk.repeatMs <= walkDelayLimit);
    FUZZ_CHECK(!settings.pad.fire.empty());
    for (unsigned button : settings.pad.fire)
        FUZZ_CHECK(button < sf::Joystick::ButtonCount && button != PadOptions().pauseButton);
    for (int a = 0; a < controlCount; ++a)
        for (int b = a + 1; b < controlCount; ++b)
            for (sf::Keyboard::Key key : settings.keys.keys[std::size_t(a)]) {
                const auto& other = settings.keys.keys[std::size_t(b)];
                FUZZ_CHECK(std::find(other.begin(), other.end(), key) == other.end());
            }
    // Listing again notes no fault twice.
    const std::size_t faults = reader.faults.size();
    reader.listing();
    FUZZ_CHECK(reader.faults.size() == faults);
    return 0;
}

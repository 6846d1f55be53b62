/*
 * Turns settings text and command-line overrides into one Settings value, in two stages. Reading
 * splits each entry into key and value, checks it against the key table and stores its written
 * form in a map for its source. Resolving then adds the preset layer, takes each key from the
 * strongest source that has it, and binds the keyboard last, where clashes between controls come
 * out. Reading has to be finished before the first resolve: each later resolve cuts the list of
 * faults back to the length noted then.
 */
#include "app/Settings.h"

#include "data/InputFile.h"
#include "data/NearestName.h"
#include "data/ShownText.h"
#include "data/WholeNumber.h"
#include "ui/KeyNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A settings file is a few lines typed by hand: anything larger is not one.
constexpr std::size_t fileLimit = 64 * 1024;
// Counted in bytes without the line end. A longer line is refused whole, comment included, and
// reading goes on with the next.
constexpr std::size_t lineLimit = 1000;
// A file of nothing but faults would bury the first ones.
constexpr std::size_t faultLimit = 50;

// Selects how checkValue reads a value and how listing describes it. A new kind needs a case in
// both: without one, checkValue refuses the value with an empty reason.
enum class Kind { Choice, Number, Keys, Buttons };

// One row of the table. The fallback and modern values never pass through checkValue, so they must
// already be in the written form it would give: lower-case choices, plain numbers, and lists
// joined by a comma and a space.
struct KeyInfo {
    // In lower case, since the key looked up is lowered first.
    const char* name;
    Kind kind;
    const char* fallback;
    const char* modern;  // what style = modern sets; null: the default
    // Exactly two words with one bar: the code that checks and lists them splits at the first bar.
    const char* choices; // "a|b" for a choice
    // The bounds serve Number and Buttons; the other kinds leave both at 0.
    int low;
    int high;
};

// Every key the file takes, in the order --options lists them.
constexpr KeyInfo keyTable[] = {
    {"style", Kind::Choice, "classic", nullptr, "classic|modern", 0, 0},
    {"walk", Kind::Choice, "press", "held", "press|held", 0, 0},
    {"walk.delay", Kind::Number, "250", nullptr, nullptr, 0, walkDelayLimit},
    {"walk.repeat", Kind::Number, "180", nullptr, nullptr, walkRepeatLeast, walkDelayLimit},
    {"popups", Kind::Choice, "plain", "tinted", "plain|tinted", 0, 0},
    {"impact", Kind::Choice, "off", "on", "off|on", 0, 0},
    {"volume", Kind::Number, "100", nullptr, nullptr, 0, 100},
    {"scale", Kind::Number, "3", nullptr, nullptr, 1, 8},
    {"fullscreen.scale", Kind::Choice, "fill", nullptr, "fill|integer", 0, 0},
    {"keys.up", Kind::Keys, "Up", nullptr, nullptr, 0, 0},
    {"keys.down", Kind::Keys, "Down", nullptr, nullptr, 0, 0},
    {"keys.left", Kind::Keys, "Left", nullptr, nullptr, 0, 0},
    {"keys.right", Kind::Keys, "Right", nullptr, nullptr, 0, 0},
    {"keys.fire", Kind::Keys, "Z, Enter", nullptr, nullptr, 0, 0},
    {"keys.pause", Kind::Keys, "P", nullptr, nullptr, 0, 0},
    {"keys.escape", Kind::Keys, "Escape", nullptr, nullptr, 0, 0},
    {"pad.deadzone", Kind::Number, "0", "25", nullptr, 0, 99},
    {"pad.dpad", Kind::Choice, "off", "on", "off|on", 0, 0},
    {"pad.hotplug", Kind::Choice, "off", "on", "off|on", 0, 0},
    {"pad.fire", Kind::Buttons, "0", nullptr, nullptr, 0, int(sf::Joystick::ButtonCount) - 1},
};

// The key controls, in the table's order from keys.up.
constexpr const char* controlKeys[controlCount] = {
    "keys.up", "keys.down", "keys.left", "keys.right", "keys.fire", "keys.pause", "keys.escape"};

// Compares exactly, so the caller lowers what a player typed. Null means an unknown key.
const KeyInfo* findKey(const std::string& name) {
    for (const KeyInfo& info : keyTable)
        if (name == info.name)
            return &info;
    return nullptr;
}

// Strips blanks and tabs at both ends and keeps those inside: for " a b " first is 1 and the last
// character is at 3, so 3 characters from 1 give "a b".
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone has no first character, and substr would throw on npos.
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// Changes the letters A to Z only, whatever the locale; all other bytes stay as they are.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Gives at least one item: empty text makes one empty item, and a comma at the end adds an empty
// one. The checks of keys and buttons rely on this to refuse such lists.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        // For the last item comma is npos, and the count is still larger than what is left, so
        // substr stops at the end of the text.
        items.push_back(trimmed(text.substr(from, comma - from)));
        if (comma == std::string::npos)
            return items;
        from = comma + 1;
    }
}

// "press|held" becomes "press or held".
std::string choiceWords(const char* choices) {
    std::string words = choices;
    const std::size_t bar = words.find('|');
    return words.substr(0, bar) + " or " + words.substr(bar + 1);
}

// The value in its written form, or a reason.
bool checkValue(const KeyInfo& info, const std::string& value, std::string& written,
                std::string& reason) {
    const std::string name = info.name;
    switch (info.kind) {
    case Kind::Choice: {
        // Stored in lower case because resolve compares with lower-case words: "Modern" has to
        // arrive there as "modern".
        const std::string wanted = lower(value);
        const std::string choices = info.choices;
        const std::size_t bar = choices.find('|');
        if (wanted == choices.substr(0, bar) || wanted == choices.substr(bar + 1)) {
            written = wanted;
            return true;
        }
        reason =
            name + " wants " + choiceWords(info.choices) + ", not \"" + shownText(value) + "\"";
        return false;
    }
    case Kind::Number: {
        int number = 0;
        if (readWholeNumber(value, info.low, info.high, number)) {
            // Written afresh from the number read, so that resolve can convert it with a plain
            // atoi.
            written = std::to_string(number);
            return true;
        }
        reason = name + " wants a whole number from " + std::to_string(info.low) + " to " +
                 std::to_string(info.high) + ", not \"" + shownText(value) + "\"";
        return false;
    }
    case Kind::Keys: {
        // A failure further on can leave part of the list in written; assign then drops the whole
        // assignment.
        written.clear();
        std::vector<sf::Keyboard::Key> seen;
        for (const std::string& item : splitList(value)) {
            sf::Keyboard::Key key = sf::Keyboard::Unknown;
            if (item.empty()) {
                reason = name + " wants one or more key names separated by commas, not \"" +
                         shownText(value) + "\"";
                return false;
            }
            if (!keyByName(item, key)) {
                reason = name + ": no key is named \"" + shownText(item) +
                         "\" (key names are such as W, Space, LShift, Numpad8)";
                return false;
            }
            // Compares the keys themselves, not their spelling, so writing a name differently does
            // not hide a repeat.
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
                reason = name + " names " + keyName(key) + " twice";
                return false;
            }
            seen.push_back(key);
            // Puts keyName's spelling in place of the player's. keysOf reads this text back, so
            // keyByName must know every name keyName gives here.
            written += (written.empty() ? "" : ", ") + keyName(key);
        }
        return true;
    }
    case Kind::Buttons: {
        written.clear();
        for (const std::string& item : splitList(value)) {
            int button = 0;
            if (!readWholeNumber(item, info.low, info.high, button)) {
                reason = name + " wants button numbers from " + std::to_string(info.low) + " to " +
                         std::to_string(info.high) + " separated by commas, not \"" +
                         shownText(value) + "\"";
                return false;
            }
            // The pause button is the one a default PadOptions has, as no key in the table changes
            // it.
            if (button == int(PadOptions().pauseButton)) {
                reason = name + ": button " + std::to_string(button) + " is the pad's pause button";
                return false;
            }
            written += (written.empty() ? "" : ", ") + std::to_string(button);
        }
        return true;
    }
    }
    // Each kind returns within its own case, so none of those listed gets here.
    return false;
}

// Looks at no more than the first 32 bytes, which bounds the work for an overlong key and is still
// longer than any name in the table.
std::string nearestKey(const std::string& name) {
    NearestName nearest(lower(name.substr(0, 32)));
    for (const KeyInfo& info : keyTable)
        nearest.offer(info.name);
    return nearest.found();
}

// Meant for text that checkValue has written: a name it cannot read is skipped without a fault.
std::vector<sf::Keyboard::Key> keysOf(const std::string& written) {
    std::vector<sf::Keyboard::Key> keys;
    for (const std::string& item : splitList(written)) {
        sf::Keyboard::Key key = sf::Keyboard::Unknown;
        if (keyByName(item, key))
            keys.push_back(key);
    }
    return keys;
}

std::string where(const std::string& name, int line, int column) {
    return name + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// Reads the whole file at path if it is one to read: opened once without waiting (a FIFO would
// hold the start), judged by what was opened rather than by the name, read within its cap, and
// refused when another user could have written it. The reason starts with the path.
bool readSettingsFile(const std::string& path, std::string& text, std::string& reason,
                      bool& missing) {
    InputFile file;
    const bool opened = file.open(path, fileLimit, reason, "settings file");
    // Set before the failure return, because readFile has to tell a missing file from one that was
    // refused.
    missing = file.missing();
    if (!opened)
        return false;
    const struct stat& status = file.status();
    // The owner must be the effective user or root, and even then a file that anyone may write is
    // refused.
    if (status.st_uid != geteuid() && status.st_uid != 0)
        reason = path + ": belongs to another user";
    else if (status.st_mode & S_IWOTH)
        reason = path + ": can be written by any user";
    // A reason set just above stops the read before it starts. The caller must pass an empty
    // reason in, or a good file would be refused here.
    if (!reason.empty() || !file.readAll(text, reason))
        return false;
    // The bytes are taken as unsigned: as signed chars, those from 0x80 up could be negative and
    // count as control characters, which would refuse UTF-8 text.
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) {
            reason = path + ": holds binary data, not text";
            return false;
        }
    return true;
}

} // namespace

std::string SettingsReader::defaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative folder would depend on where the game was started from.
    if (config && config[0] == '/')
        return std::string(config) + "/valdrune/valdrune.conf";
    // Reached when XDG_CONFIG_HOME is unset, empty or relative. HOME must be absolute too, or
    // there is no default path.
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config/valdrune/valdrune.conf";
    return "";
}

// Keeps 50 faults and adds one closing note as the 51st entry; after that neither branch applies
// and further faults are dropped. Only the place is passed through shownText here, so callers must
// do the same for any input they quote in what.
void SettingsReader::fault(const std::string& place, const std::string& what) {
    if (faults.size() < faultLimit)
        faults.push_back(shownText(place) + ": " + what);
    else if (faults.size() == faultLimit)
        faults.push_back(shownText(place) + ": more faults follow, not shown");
}

void SettingsReader::readFile(const std::string& path, bool mustExist) {
    std::string text;
    std::string reason;
    bool missing = false;
    if (!readSettingsFile(path, text, reason, missing)) {
        // Only a missing file can go without a fault, and only when it was not asked for; a file
        // that exists but is refused is always noted.
        if (!missing || mustExist)
            // The file's first and only fault: its reason starts with its path.
            faults.push_back(shownText(reason) +
                             ": the file is not read, its settings keep their defaults");
        return;
    }
    readText(path, text);
}

// A fault costs only its own line. Blank and comment lines count too, so the numbers match what an
// editor shows.
void SettingsReader::readText(const std::string& name, const std::string& text) {
    std::size_t from = 0;
    for (int number = 1; from < text.size(); ++number) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(from, end - from);
        // Steps past the newline. With no newline left, from ends up beyond the text and the loop
        // stops; a newline at the very end does not start another line.
        from = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > lineLimit) {
            fault(where(name, number, 1),
                  "a line longer than " + std::to_string(lineLimit) + " characters");
            continue;
        }
        // A # starts a comment anywhere in the line, inside a value as well; there is no way to
        // quote it.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        // The first equals sign divides the line; any later one belongs to the value.
        const std::size_t equals = line.find('=');
        const std::string key = equals == std::string::npos ? "" : trimmed(line.substr(0, equals));
        if (equals == std::string::npos || key.empty()) {
            fault(where(name, number, static_cast<int>(first) + 1),
                  "expected \"key = value\", found \"" + shownText(trimmed(line)) + "\"");
            continue;
        }
        // Finds the column for faults in the value. In "walk = held" the value starts at index 7,
        // so column 8; an empty value is placed just past what is left of the line.
        const std::size_t valueAt = line.find_first_not_of(" \t", equals + 1);
        const int valueColumn =
            static_cast<int>(valueAt == std::string::npos ? line.size() : valueAt) + 1;
        assign(key, trimmed(line.substr(equals + 1)), name, number, static_cast<int>(first) + 1,
               valueColumn, false);
    }
}

void SettingsReader::readOverride(const std::string& keyValue) {
    // Counted before any check, so that the number in a fault is the position among the --set
    // arguments even after a bad one.
    ++overrides;
    const std::size_t equals = keyValue.find('=');
    const std::string key = equals == std::string::npos ? "" : trimmed(keyValue.substr(0, equals));
    if (key.empty()) {
        fault(where("--set", overrides, 1),
              "expected KEY=VALUE, found \"" + shownText(keyValue) + "\"");
        return;
    }
    // The value's column is that of the character after the equals sign, counted from 1: in
    // "volume=50" the sign is at index 6 and the value at column 8.
    assign(key, trimmed(keyValue.substr(equals + 1)), "--set", overrides, 1,
           static_cast<int>(equals) + 2, true);
}

void SettingsReader::assign(const std::string& key, const std::string& value,
                            const std::string& name, int line, int keyColumn, int valueColumn,
                            bool fromCommandLine) {
    // Refuses in turn an unknown key, a repeated one and a bad value. Past the fault limit the
    // text would not be shown, so an empty one is passed just to bring up the closing note.
    const KeyInfo* info = findKey(lower(key));
    if (!info) {
        // The nearest key is looked for only for a fault that is shown.
        if (faults.size() < faultLimit)
            fault(where(name, line, keyColumn), "unknown key \"" + shownText(key) +
                                                    "\" (did you mean \"" + nearestKey(key) +
                                                    "\"?)");
        else
            fault(where(name, line, keyColumn), "");
        return;
    }
    // Each source has its own map, so an override does not count as a repeat of the file's line.
    // Within one source the first good value stays; a refused value is not stored, so a later
    // entry can still set that key.
    std::map<std::string, Assignment>& values = fromCommandLine ? setValues : fileValues;
    const auto earlier = values.find(info->name);
    if (earlier != values.end()) {
        fault(where(name, line, keyColumn), std::string(info->name) + " is set twice (first at " +
                                                earlier->second.where + "): this one is ignored");
        return;
    }
    Assignment assignment;
    std::string reason;
    if (!checkValue(*info, value, assignment.value, reason)) {
        fault(where(name, line, valueColumn), reason);
        return;
    }
    // The origin is for the listing and carries no column; the place below has one, for clashes
    // found in bindKeys.
    assignment.origin = fromCommandLine ? "--set" : name + ":" + std::to_string(line);
    assignment.where = where(name, line, keyColumn);
    // One count runs through the file and the overrides, and it decides which binding comes first
    // when two want the same key.
    assignment.order = ++order;
    values[info->name] = assignment;
}

// The order of this list is the precedence. The pointer leads into a map, so one to a preset value
// is dead once resolve clears that map.
const SettingsReader::Assignment* SettingsReader::chosen(const std::string& key) {
    for (const auto* values : {&setValues, &fileValues, &presetValues}) {
        const auto found = values->find(key);
        if (found != values->end())
            return &found->second;
    }
    return nullptr;
}

Settings SettingsReader::resolve() {
    // Clashes are noted once, however often the settings are asked for.
    if (resolvedBefore)
        faults.resize(readFaults);
    // Taken after the cut above, so it leaves out the clashes that bindKeys noted in an earlier
    // call.
    readFaults = faults.size();
    resolvedBefore = true;
    // Emptied before style is looked up, so that presets of an earlier call do not linger when
    // style is no longer modern.
    presetValues.clear();
    const Assignment* style = chosen("style");
    if (style && style->value == "modern")
        for (const KeyInfo& info : keyTable)
            if (info.modern) {
                // The place and order stay unset. bindKeys reads both, so no row for a key control
                // may have a modern value as long as that is so.
                Assignment preset;
                preset.value = info.modern;
                preset.origin = "style = modern at " + style->origin;
                presetValues[info.name] = preset;
            }
    // The key must be in the table: findKey's result is used without a check for null.
    auto value = [this](const char* key) {
        const Assignment* assignment = chosen(key);
        return assignment ? assignment->value : std::string(findKey(key)->fallback);
    };
    // atoi reports no errors, which is enough here: the text was written by checkValue or stands
    // in the table.
    auto number = [&value](const char* key) { return std::atoi(value(key).c_str()); };

    Settings settings;
    settings.walk.held = value("walk") == "held";
    settings.walk.delayMs = number("walk.delay");
    settings.walk.repeatMs = number("walk.repeat");
    settings.tintedPopups = value("popups") == "tinted";
    settings.impact = value("impact") == "on";
    settings.volume = number("volume");
    settings.scale = number("scale");
    settings.integerFullscreen = value("fullscreen.scale") == "integer";
    settings.pad.deadzone = number("pad.deadzone");
    settings.pad.dpad = value("pad.dpad") == "on";
    settings.pad.hotplug = value("pad.hotplug") == "on";
    // The list is built anew from the setting or the table's default; without clearing, buttons
    // PadOptions starts with would stay in it.
    settings.pad.fire.clear();
    for (const std::string& item : splitList(value("pad.fire")))
        settings.pad.fire.push_back(static_cast<unsigned>(std::atoi(item.c_str())));

    // The keys still hold KeyMap's own defaults here, not the table's, so the two have to agree
    // for the listing to be right.
    bindKeys(settings.keys);
    return settings;
}

// Controls bound in the settings are taken in the order they were written. A key another bound
// control has, or that is a default of a control left unbound, is a clash: that binding is
// ignored. Controls left unbound keep their defaults, less any key a bound control took.
void SettingsReader::bindKeys(KeyMap& keys) {
    // A separate copy, as the keys passed in are overwritten while the defaults are still being
    // compared.
    const KeyMap defaults;
    std::vector<int> bound;
    for (int control = 0; control < controlCount; ++control)
        if (chosen(controlKeys[control]))
            bound.push_back(control);
    // The earlier binding wins a contested key. An override of a control takes its place by its
    // own order, not by that of the file's line it replaces.
    std::stable_sort(bound.begin(), bound.end(), [this](int a, int b) {
        return chosen(controlKeys[a])->order < chosen(controlKeys[b])->order;
    });
    auto isBound = [&bound](int control) {
        return std::find(bound.begin(), bound.end(), control) != bound.end();
    };
    auto holds = [](const std::vector<sf::Keyboard::Key>& keys, sf::Keyboard::Key key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // Marks bindings that passed. A refused one stays false, so its keys remain free for later
    // bindings.
    std::array<bool, controlCount> accepted{};
    for (int control : bound) {
        const Assignment* assignment = chosen(controlKeys[control]);
        const std::vector<sf::Keyboard::Key> wanted = keysOf(assignment->value);
        std::string clash;
        for (sf::Keyboard::Key key : wanted)
            for (int other = 0; other < controlCount && clash.empty(); ++other) {
                const std::size_t at = static_cast<std::size_t>(other);
                if (other == control)
                    continue;
                // Binding keys.up to Left alone clashes, since keys.left is unbound and has Left
                // by default. With keys.left bound as well, to A for instance, its default no
                // longer counts and Left is free.
                if (accepted[at] && holds(keys.keys[at], key))
                    clash = keyName(key) + " is bound to " + controlKeys[other] + " already";
                else if (!isBound(other) && holds(defaults.keys[at], key))
                    clash = keyName(key) + " is " + controlKeys[other] + "'s by default (bind " +
                            controlKeys[other] + " as well)";
            }
        // Only the first clash is noted, and it refuses the whole binding, including keys nobody
        // else has.
        if (!clash.empty()) {
            fault(assignment->where,
                  std::string(controlKeys[control]) + ": " + clash + "; this binding is ignored");
            continue;
        }
        keys.keys[static_cast<std::size_t>(control)] = wanted;
        accepted[static_cast<std::size_t>(control)] = true;
    }
    // Runs after all bindings are settled. With keys.up = Z and then keys.fire = "Z, X", the
    // second is refused; fire goes back to its defaults Z and Enter, loses Z to keys.up and keeps
    // Enter.
    for (int control = 0; control < controlCount; ++control) {
        if (accepted[static_cast<std::size_t>(control)])
            continue;
        auto& own = keys.keys[static_cast<std::size_t>(control)];
        own.erase(std::remove_if(own.begin(), own.end(),
                                 [&](sf::Keyboard::Key key) {
                                     // Only accepted controls are searched, and this one is not,
                                     // so the list being thinned out is never the one being read.
                                     for (int other = 0; other < controlCount; ++other)
                                         if (accepted[static_cast<std::size_t>(other)] &&
                                             holds(keys.keys[static_cast<std::size_t>(other)], key))
                                             return true;
                                     return false;
                                 }),
                  own.end());
    }
}

std::vector<SettingLine> SettingsReader::listing() {
    // Must come first: it fills the preset values that chosen looks through below, and its key map
    // shows which bindings held.
    const Settings settings = resolve();
    std::vector<SettingLine> lines;
    for (const KeyInfo& info : keyTable) {
        SettingLine line;
        line.key = info.name;
        line.fallback = info.fallback;
        const Assignment* assignment = chosen(info.name);
        line.value = assignment ? assignment->value : info.fallback;
        line.origin = assignment ? assignment->origin : "default";
        for (int control = 0; control < controlCount; ++control)
            if (line.key == controlKeys[control]) {
                // A refused binding still has its assignment, so the keys actually in force are
                // spelled out and compared with it. When they differ, the origin must not point at
                // the ignored line.
                std::string keys;
                for (sf::Keyboard::Key key : settings.keys.keys[static_cast<std::size_t>(control)])
                    keys += (keys.empty() ? "" : ", ") + keyName(key);
                if (keys != line.value)
                    line.origin =
                        keys == info.fallback ? "default" : "default, less keys bound elsewhere";
                line.value = keys;
            }
        switch (info.kind) {
        case Kind::Choice:
            line.values = std::string(info.choices);
            // Turns "off|on" into "off | on".
            line.values.replace(line.values.find('|'), 1, " | ");
            break;
        case Kind::Number:
            line.values = std::to_string(info.low) + ".." + std::to_string(info.high);
            break;
        case Kind::Keys:
            line.values = "key names, separated by commas";
            break;
        case Kind::Buttons:
            line.values = "button numbers " + std::to_string(info.low) + ".." +
                          std::to_string(info.high) + ", separated by commas";
            break;
        }
        lines.push_back(line);
    }
    return lines;
}

/*
 * Translates between key names and SFML key codes, in both directions. Letters, digits, numpad
 * digits and function keys are computed as offsets from the first key of their range, which relies
 * on SFML numbering those keys consecutively. The remaining keys come from a table searched from
 * top to bottom. Names are matched without regard to case.
 */
#include "ui/KeyNames.h"

#include <cctype>

namespace {

using Key = sf::Keyboard::Key;

// Several names may share a key: Enter and Return both read as Key::Enter, and keyName gives back
// Enter because it is listed first.
struct NamedKey {
    const char* name;
    Key key;
};

// Letters, digits, numpad digits and function keys are made from their ranges below.
constexpr NamedKey namedKeys[] = {
    {"Escape", Key::Escape},       {"LControl", Key::LControl}, {"LShift", Key::LShift},
    {"LAlt", Key::LAlt},           {"LSystem", Key::LSystem},   {"RControl", Key::RControl},
    {"RShift", Key::RShift},       {"RAlt", Key::RAlt},         {"RSystem", Key::RSystem},
    {"Menu", Key::Menu},           {"LBracket", Key::LBracket}, {"RBracket", Key::RBracket},
    {"Semicolon", Key::Semicolon}, {"Comma", Key::Comma},       {"Period", Key::Period},
    {"Quote", Key::Quote},         {"Slash", Key::Slash},       {"Backslash", Key::Backslash},
    {"Tilde", Key::Tilde},         {"Equal", Key::Equal},       {"Hyphen", Key::Hyphen},
    {"Space", Key::Space},         {"Enter", Key::Enter},       {"Return", Key::Enter},
    {"Backspace", Key::Backspace}, {"Tab", Key::Tab},           {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown},   {"End", Key::End},           {"Home", Key::Home},
    {"Insert", Key::Insert},       {"Delete", Key::Delete},     {"Add", Key::Add},
    {"Subtract", Key::Subtract},   {"Multiply", Key::Multiply}, {"Divide", Key::Divide},
    {"Left", Key::Left},           {"Right", Key::Right},       {"Up", Key::Up},
    {"Down", Key::Down},           {"Pause", Key::Pause},
};

// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string lower(const std::string& text) {
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "prefix" followed by a number from first to last: the offset from first, or -1.
int numbered(const std::string& name, const std::string& prefix, int first, int last) {
    // At least one and at most two characters may follow the prefix, which also keeps the number
    // below 100. So "numpad5" tried with the prefix "num" fails here on its length and is left for
    // the "numpad" attempt.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.size() > prefix.size() + 2)
        return -1;
    int number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    // Refuses leading zeros, so "f01" is no key, while a lone "0" as in "num0" is accepted.
    if (name[prefix.size()] == '0' && name.size() > prefix.size() + 1)
        return -1;
    // For "f12" with the range 1 to 15 the number is 12 and the result 11, which added to F1 gives
    // F12.
    return number >= first && number <= last ? number - first : -1;
}

Key offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

} // namespace

// Sets key only when a name matches; on false it keeps its earlier value. An empty name matches
// nothing.
bool keyByName(const std::string& name, sf::Keyboard::Key& key) {
    const std::string wanted = lower(name);
    // Single letters are settled first, so "f" is the letter key and never reaches the function
    // key attempt.
    if (wanted.size() == 1 && wanted[0] >= 'a' && wanted[0] <= 'z') {
        key = offset(Key::A, wanted[0] - 'a');
        return true;
    }
    int at = numbered(wanted, "num", 0, 9);
    if (at >= 0) {
        key = offset(Key::Num0, at);
        return true;
    }
    at = numbered(wanted, "numpad", 0, 9);
    if (at >= 0) {
        key = offset(Key::Numpad0, at);
        return true;
    }
    at = numbered(wanted, "f", 1, 15);
    if (at >= 0) {
        key = offset(Key::F1, at);
        return true;
    }
    // Table names are lowered too, since the wanted name already is.
    for (const NamedKey& named : namedKeys)
        if (lower(named.name) == wanted) {
            key = named.key;
            return true;
        }
    return false;
}

// The names made here are ones keyByName reads back to the same key, except "Unknown", which
// stands for a key outside both the ranges and the table.
std::string keyName(sf::Keyboard::Key key) {
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('A' + (key - Key::A)));
    if (key >= Key::Num0 && key <= Key::Num9)
        return "Num" + std::to_string(key - Key::Num0);
    if (key >= Key::Numpad0 && key <= Key::Numpad9)
        return "Numpad" + std::to_string(key - Key::Numpad0);
    // Function keys count from 1, unlike the digits, so F1 itself has offset 0 and needs the 1
    // added.
    if (key >= Key::F1 && key <= Key::F15)
        return "F" + std::to_string(key - Key::F1 + 1);
    for (const NamedKey& named : namedKeys)
        if (named.key == key)
            return named.name;
    return "Unknown";
}

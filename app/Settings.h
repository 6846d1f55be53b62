#pragma once

#include "app/WalkPace.h"
#include "ui/ControlOptions.h"

#include <map>
#include <string>
#include <vector>

// Everything a player may choose beyond the rules. The defaults are the rules.
struct Settings {
    WalkPace walk;
    bool tintedPopups = false;
    bool impact = false;
    int volume = 100;               // percent; 0 never opens the sound device
    int scale = 3;                  // the window is the logical screen this many times over
    bool integerFullscreen = false; // full screen at a whole multiple, black round it
    KeyMap keys;
    PadOptions pad;
};

// One key as `valdrune --options` shows it.
struct SettingLine {
    std::string key;
    std::string value;
    std::string fallback; // the default
    std::string values;   // what it takes
    std::string origin;   // "default", "FILE:LINE", "--set", or the preset's line
};

// Reads the settings file and the --set overrides, never writing anything. Every fault is noted
// as one line "WHERE:LINE:COL: what" and ignored; what is left is used.
class SettingsReader {
  public:
    // The file read without --config: $XDG_CONFIG_HOME/valdrune/valdrune.conf, or
    // ~/.config/valdrune/valdrune.conf; empty when neither variable says where.
    static std::string defaultPath();
    // Reads the file at path; without mustExist a missing file is no fault. A file that is not a
    // small regular text file of this user's is refused whole with its reason.
    void readFile(const std::string& path, bool mustExist);
    // Reads settings text, named in faults as name.
    void readText(const std::string& name, const std::string& text);
    // One --set KEY=VALUE, the next of the command line's.
    void readOverride(const std::string& keyValue);
    // The settings the file and the overrides make over the preset and the defaults; keys bound
    // to two controls are noted here.
    Settings resolve();
    // Every key, in the order of the table, as resolve found it.
    std::vector<SettingLine> listing();

    std::vector<std::string> faults;

  private:
    struct Assignment {
        std::string value; // as checked, in its written form
        std::string origin;
        std::string where; // of the value, for faults found later
        int order = 0;
    };
    // One "key = value" at where (its column is that of the key); false with a fault.
    void assign(const std::string& key, const std::string& value, const std::string& name, int line,
                int keyColumn, int valueColumn, bool fromCommandLine);
    void fault(const std::string& where, const std::string& what);
    // The assignment a key takes: an override, the file's, the preset's; null for the default.
    const Assignment* chosen(const std::string& key);
    // Sets the keys of each control, noting bindings that clash.
    void bindKeys(KeyMap& keys);

    std::map<std::string, Assignment> fileValues;
    std::map<std::string, Assignment> setValues;
    std::map<std::string, Assignment> presetValues;
    std::size_t readFaults = 0; // faults found while reading, before resolve's
    bool resolvedBefore = false;
    int overrides = 0;
    int order = 0;
};

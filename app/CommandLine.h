#pragma once

#include <string>
#include <utility>
#include <vector>

// What the game was asked to do on its command line. With no arguments every field keeps its
// default and the game starts as it always has.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool seedGiven = false;
    unsigned seed = 0;
    std::string dungeonFile; // empty: the pack's dungeon
    std::string recordFile;  // empty: nothing recorded
    std::string replayFile;  // empty: played from the controls
    bool verify = false;     // with replayFile: unpaced, summaries compared
    bool roomGiven = false;  // with dungeonFile: a new game starts at once in room
    int room = 0;
    bool cellGiven = false; // with roomGiven: the hero arrives on (cellX, cellY)
    int cellX = 0;
    int cellY = 0;
    bool watch = false;     // with dungeonFile: the game starts again whenever the file changes
    std::string configFile; // empty: the settings file of the user's config folder
    std::vector<std::string> sets; // --set KEY=VALUE, in order
    bool listOptions = false;      // --options: print the settings and exit
    // With roomGiven: the hero starts as a player brings him to the room (heroLevel 0), or at
    // heroLevel carrying heroItems (type, mod) beside the dagger.
    bool heroGiven = false;
    int heroLevel = 0;
    std::vector<std::pair<int, int>> heroItems;
};

// Reads the arguments after the program name. False on an unknown option, a missing or malformed
// value, or options that cannot go together, with a one-line reason.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& options, std::string& reason);

// The --help text: every option with one line on what it does.
const char* commandLineUsage();

#pragma once

#include "tools/bot/BotRun.h"

#include <string>

// What valdrune-bot was asked to do.
struct BotOptions {
    int seeds = 10;
    unsigned first = 1;
    long maxSteps = 400000;
    bool trace = false;
    std::string data = "data";
    std::string dungeonFile; // empty: the pack's dungeon
    std::string recordDir;   // empty: play in memory and print the tally
    BotPlan plan;            // what a recorded run does besides playing
    bool help = false;
};

// The usage text, as --help prints it.
const char* botUsage();

// Reads the arguments; false with a one-line reason for an unknown option, a missing value or a
// number out of its range.
bool parseBotOptions(int argc, const char* const* argv, BotOptions& options, std::string& reason);

#pragma once

#include "app/WalkPace.h"
#include "dungeon/Room.h"
#include "dungeon/StepRate.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// The controls one logic step saw: a bit per control, and whether input was enabled (how focus
// changes reach the game). Held controls are only noted while input is enabled.
namespace StepBits {
constexpr std::uint8_t up = 1;
constexpr std::uint8_t down = 2;
constexpr std::uint8_t left = 4;
constexpr std::uint8_t right = 8;
constexpr std::uint8_t fire = 16;
constexpr std::uint8_t escape = 32;
constexpr std::uint8_t pause = 64;
constexpr std::uint8_t enabled = 128;
} // namespace StepBits

// A run of consecutive steps that saw the same controls.
struct ControlRun {
    std::uint8_t controls = 0;
    std::uint32_t steps = 0;
};

// A whole run of the game, from start to exit: what it started from, the controls of every step
// run-length encoded, and what came of it (one line per game ended and per window-mode switch).
struct Recording {
    // Adds one step's controls, lengthening the last run when they are the same.
    void addStep(std::uint8_t controls);

    unsigned seed = 0;
    std::string dungeonHash; // of the dungeon's rooms, see hashRooms
    bool fullscreen = false; // the mode the run started in
    WalkPace walk;           // the rules' unless a "walk" line follows the mode
    std::vector<ControlRun> runs;
    std::uint64_t steps = 0; // the sum of the runs
    std::vector<std::string> outcomes;
};

// The longest run a recording may hold, and the most steps in all: a day of play, which a check
// with --verify plays through at logic speed. Anything larger is damage, not a game; a recorded
// run stops there.
constexpr std::uint32_t maxRecordedSteps = std::uint32_t(stepsPerSecond) * 60u * 60u * 24u;

// The check of a dungeon a recording was made on: 64-bit FNV-1a, 16 hex digits, of everything
// the loader read into the rooms, so comments, spacing and the order of keys do not count.
std::string hashRooms(const std::vector<Room>& rooms);
// The check recordings held before: the same hash of the file's bytes. Still accepted, so the
// recordings made then still play.
std::string hashDungeon(const std::string& bytes);

// Writes the recording in its text form.
void writeRecording(std::ostream& out, const Recording& recording);
// Reads a recording in its text form. False on any damage, with a reason that names the line
// ("line 7: ..."); memory stays within a small multiple of the input's size.
bool readRecording(std::istream& in, Recording& recording, std::string& reason);

// The text of one run line's controls ("-", "r", "uf", "!-"), and back; false on junk.
std::string controlLetters(std::uint8_t controls);
bool readControlLetters(const std::string& text, std::uint8_t& controls);

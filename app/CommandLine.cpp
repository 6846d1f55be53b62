/*
 * Turns the argument list into a CommandLine, or into one reason for refusing it. parseCommandLine
 * first walks the arguments left to right, filling the fields as it goes, and checks which options
 * go together only after the walk, so their order on the command line does not matter there. It
 * stops at the first problem and leaves the fields read so far in place, so options mean something
 * only when it returns true.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

const char* const usage =
    "Usage: valdrune [options]\n"
    "  --help            show this text and exit\n"
    "  --version         show the game's version and exit\n"
    "  --fullscreen      start in full-screen mode\n"
    "  --seed N          seed the random rolls with N (0 to 4294967295) instead of the clock\n"
    "  --dungeon FILE    play the dungeon in FILE instead of the pack's\n"
    "  --record FILE     write the whole run to FILE, to be replayed\n"
    "  --replay FILE     play a recorded run back in the window (hold Escape to stop)\n"
    "  --verify          with --replay: play it back unpaced, print one line per game and exit\n"
    "                    0 only when they match the recording\n";

// Decimal digits only, no sign, within unsigned.
bool readSeed(const std::string& text, unsigned& seed) {
    // 4294967295 has ten digits, so anything longer is refused before conversion, and strtoull
    // cannot overflow on what is left. Leading zeros count towards the ten: "0000000007" gives 7,
    // one more zero is refused.
    if (text.empty() || text.size() > 10)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    // Ten digits can still be too many: with a 32-bit unsigned, 4294967296 passes the length test
    // and is stopped here instead of wrapping to 0.
    if (value > std::numeric_limits<unsigned>::max())
        return false;
    seed = static_cast<unsigned>(value);
    return true;
}

} // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& options,
                      std::string& reason) {
    // Starts from the defaults, so nothing left in options by an earlier call survives.
    options = CommandLine();
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Every option with a value takes the next argument, whatever it looks like, except
        // nothing at all.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                reason = option + " needs a value";
                return false;
            }
            // Moving i past the value keeps the loop from reading it as an option: in "--record
            // --help", "--help" is the file name.
            into = argv[++i];
            return true;
        };
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--fullscreen") {
            options.fullscreen = true;
        } else if (option == "--verify") {
            options.verify = true;
        } else if (option == "--seed") {
            std::string text;
            if (!value(text))
                return false;
            if (!readSeed(text, options.seed)) {
                reason = "--seed wants a whole number from 0 to 4294967295, not \"" + text + "\"";
                return false;
            }
            options.seedGiven = true;
        } else if (option == "--dungeon") {
            if (!value(options.dungeonFile))
                return false;
        } else if (option == "--record") {
            if (!value(options.recordFile))
                return false;
        } else if (option == "--replay") {
            if (!value(options.replayFile))
                return false;
        } else {
            reason = "unknown option \"" + option + "\"";
            return false;
        }
    }
    // An empty replayFile can stand for "not given" because value() refuses empty arguments.
    if (options.verify && options.replayFile.empty()) {
        reason = "--verify needs --replay FILE";
        return false;
    }
    if (!options.replayFile.empty()) {
        // A replay brings its own seed and plays its own window modes and presses.
        if (options.seedGiven) {
            reason = "--seed cannot be used with --replay: the recording holds its seed";
            return false;
        }
        if (options.fullscreen) {
            reason = "--fullscreen cannot be used with --replay: the recording holds its mode";
            return false;
        }
        if (!options.recordFile.empty()) {
            reason = "--record cannot be used with --replay";
            return false;
        }
    }
    return true;
}

const char* commandLineUsage() {
    return usage;
}

/*
 * Turns the program's arguments into a CommandLine, or into one sentence on why they are refused.
 * A cursor goes over the arguments once: an option sets a flag or also takes the argument after
 * it, and the first failure ends the walk. Combinations are judged after the whole walk, first
 * those around --replay, then those around --room and --watch, so these checks do not depend on
 * the order in which the options were typed. A refusal leaves its text in the caller's reason
 * string and returns false.
 */
#include "app/CommandLine.h"

#include "data/ShownText.h"

#include "data/WholeNumber.h"
#include "dungeon/HeroRules.h"
#include "dungeon/Room.h"

#include <limits>

namespace {

// The ranges in this text are typed in by hand. The 0 to 6 of --at must agree with roomSize - 1,
// which readCell enforces, and the seed's limit with the one in readSeed.
const char* const usage =
    "Usage: valdrune [options]\n"
    "  --help            show this text and exit\n"
    "  --version         show the game's version and exit\n"
    "  --fullscreen      start in full-screen mode\n"
    "  --seed N          seed the random rolls with N (0 to 4294967295) instead of the clock\n"
    "  --dungeon FILE    play the dungeon in FILE instead of the pack's\n"
    "  --room N          with --dungeon: start a game at once in room N, 0 the first\n"
    "  --at X,Y          with --room: arrive on the cell X,Y (0 to 6 each)\n"
    "  --hero [L[,T:M...]] with --room: start as the hero a player brings there, or at\n"
    "                    level L carrying objects of type T and mod M\n"
    "  --watch           with --dungeon: start the game again whenever FILE changes\n"
    "  --record FILE     write the whole run to FILE, to be replayed\n"
    "  --replay FILE     play a recorded run back in the window (hold Escape to stop)\n"
    "  --verify          with --replay: play it back unpaced, print one line per game and exit\n"
    "                    0 only when they match the recording\n"
    "  --config FILE     read the settings from FILE instead of\n"
    "                    $XDG_CONFIG_HOME/valdrune/valdrune.conf\n"
    "  --set KEY=VALUE   set one setting for this run (may be repeated)\n"
    "  --options         list every setting, its value and where it came from, and exit\n";

// Walks the arguments one option at a time.
class CommandLineReader {
  public:
    CommandLineReader(int count, const char* const* values, CommandLine& into, std::string& why)
        : argc(count), argv(values), options(into), reason(why) {}

    bool readAll();

  private:
    bool readOption(const std::string& option);
    // Every option with a value takes the next argument, whatever it looks like, except nothing.
    bool value(const std::string& option, std::string& into);
    bool readSeed(const std::string& option);
    bool readRoom(const std::string& option);
    bool readCell(const std::string& option);
    bool readHero();
    bool refuse(const std::string& why);

    int argc;
    const char* const* argv;
    // The argument being read, from 1 because argv[0] is the program's name. value and readHero
    // move it onto the argument they take, and the loop in readAll then steps past that one.
    int at = 1;
    // Both references are the caller's objects, written to directly. After a refusal, options
    // still holds whatever was read before it.
    CommandLine& options;
    std::string& reason;
};

// The result is false on purpose, so that a reader can refuse and return in one statement.
bool CommandLineReader::refuse(const std::string& why) {
    reason = why;
    return false;
}

// The cursor moves only when there is a value. The bound is tested before the text is looked at,
// because argv[argc] is a null pointer. With "--config --watch" the settings file is named
// "--watch" and the watch stays off.
bool CommandLineReader::value(const std::string& option, std::string& into) {
    if (at + 1 >= argc || argv[at + 1][0] == '\0')
        return refuse(option + " needs a value");
    into = argv[++at];
    return true;
}

bool CommandLineReader::readSeed(const std::string& option) {
    std::string text;
    if (!value(option, text))
        return false;
    // The bounds are unsigned because an int could not hold the upper half of the seeds.
    if (!readWholeNumber(text, 0u, std::numeric_limits<unsigned>::max(), options.seed))
        return refuse("--seed wants a whole number from 0 to 4294967295, not \"" + shownText(text) +
                      "\"");
    // A seed of 0 is valid, so the number alone cannot tell whether one was asked for; checkReplay
    // needs to know.
    options.seedGiven = true;
    return true;
}

bool CommandLineReader::readRoom(const std::string& option) {
    std::string text;
    if (!value(option, text))
        return false;
    // No dungeon is read at this point, so the number is held to the range of an int and not to
    // the rooms a file has.
    if (!readWholeNumber(text, 0, std::numeric_limits<int>::max(), options.room))
        return refuse("--room wants a room's number, a whole number from 0, not \"" +
                      shownText(text) + "\"");
    options.roomGiven = true;
    return true;
}

bool CommandLineReader::readCell(const std::string& option) {
    std::string text;
    if (!value(option, text))
        return false;
    // The split is at the first comma: "3,5" gives "3" and "5", while "3,4,5" gives "3" and "4,5",
    // so whatever follows a second comma reaches the check of Y. A missing comma has to be caught
    // first, since npos + 1 wraps round to 0 and the whole text would be taken for Y.
    const std::size_t comma = text.find(',');
    const int last = roomSize - 1;
    if (comma == std::string::npos ||
        !readWholeNumber(text.substr(0, comma), 0, last, options.cellX) ||
        !readWholeNumber(text.substr(comma + 1), 0, last, options.cellY))
        return refuse("--at wants a cell as X,Y with X and Y from 0 to " + std::to_string(last) +
                      ", not \"" + shownText(text) + "\"");
    options.cellGiven = true;
    return true;
}

// "--hero" alone, or "--hero 3,0:0,7:5": a level from 1 to 99, then up to seven objects.
bool CommandLineReader::readHero() {
    options.heroGiven = true;
    // The value is optional here, so value() cannot be used. In "--hero --room 2" the dash leaves
    // --room for the main loop, and heroLevel stays 0, which asks for the hero a player brings. An
    // empty argument is not taken either; the loop meets it next and refuses it as an unknown
    // option.
    if (at + 1 >= argc || argv[at + 1][0] == '-' || argv[at + 1][0] == '\0')
        return true;
    const std::string text = argv[++at];
    const auto bad = [&]() {
        return refuse("--hero wants a level from 1 to 99 and objects as TYPE:MOD (type 0 to 10), "
                      "such as 3,0:0,7:5, not \"" +
                      shownText(text) + "\"");
    };
    std::vector<std::string> parts;
    // Splits at the commas: "3,0:0,7:5" gives "3", "0:0" and "7:5". For the last part, npos -
    // start is still a huge count, so substr runs to the end. At least one part comes out, which
    // makes parts[0] below valid.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // The count includes the level, so at most inventorySlots - 1 objects pass; the slot left over
    // is for the dagger the hero has beside them.
    if (!readWholeNumber(parts[0], 1, 99, options.heroLevel) || parts.size() > inventorySlots)
        return bad();
    // Part 0 was the level. A minus sign is taken off the mod before the digits are read and put
    // back afterwards, so "7:-5" is read as 7 and 5 and stored as {7, -5}. Mods thus run from
    // -9999 to 9999.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t colon = parts[i].find(':');
        int type = 0;
        int mod = 0;
        const std::string modText = colon == std::string::npos ? "" : parts[i].substr(colon + 1);
        const bool negative = !modText.empty() && modText[0] == '-';
        if (colon == std::string::npos ||
            !readWholeNumber(parts[i].substr(0, colon), 0, 10, type) ||
            !readWholeNumber(negative ? modText.substr(1) : modText, 0, 9999, mod))
            return bad();
        options.heroItems.push_back({type, negative ? -mod : mod});
    }
    return true;
}

// Plain flags fall through to the final return, while options with a value return their reader's
// result directly. A new flag belongs with the first group, a new valued option with the second.
bool CommandLineReader::readOption(const std::string& option) {
    if (option == "--help" || option == "-h")
        options.help = true;
    else if (option == "--version")
        options.version = true;
    else if (option == "--fullscreen")
        options.fullscreen = true;
    else if (option == "--verify")
        options.verify = true;
    else if (option == "--watch")
        options.watch = true;
    else if (option == "--options")
        options.listOptions = true;
    else if (option == "--config")
        return value(option, options.configFile);
    else if (option == "--set") {
        // The entry is made first so that value can write straight into it. Repeated --set options
        // therefore keep the order they were typed in.
        options.sets.emplace_back();
        return value(option, options.sets.back());
    } else if (option == "--seed")
        return readSeed(option);
    else if (option == "--room")
        return readRoom(option);
    else if (option == "--at")
        return readCell(option);
    else if (option == "--hero")
        return readHero();
    else if (option == "--dungeon")
        return value(option, options.dungeonFile);
    else if (option == "--record")
        return value(option, options.recordFile);
    else if (option == "--replay")
        return value(option, options.replayFile);
    else
        return refuse("unknown option \"" + shownText(option) + "\"");
    return true;
}

// With no arguments after the program's name the loop does not run, and success leaves the
// defaults in place.
bool CommandLineReader::readAll() {
    for (; at < argc; ++at)
        if (!readOption(argv[at]))
            return false;
    return true;
}

// A replay brings its own seed and plays its own window modes and presses.
bool checkReplay(const CommandLine& options, std::string& reason) {
    // This must come before the early return below, which lets a run without a replay through.
    if (options.verify && options.replayFile.empty()) {
        reason = "--verify needs --replay FILE";
        return false;
    }
    if (options.replayFile.empty())
        return true;
    if (options.seedGiven)
        reason = "--seed cannot be used with --replay: the recording holds its seed";
    else if (options.fullscreen)
        reason = "--fullscreen cannot be used with --replay: the recording holds its mode";
    else if (!options.recordFile.empty())
        reason = "--record cannot be used with --replay";
    // The reason doubles as the verdict, so it has to be empty on entry; parseCommandLine clears
    // it.
    return reason.empty();
}

// Starting in a room and watching the file are for working on a dungeon file; a recording
// holds neither, so it could not be played back alike.
bool checkDesigning(const CommandLine& options, std::string& reason) {
    const bool designing = options.roomGiven || options.watch;
    // The first rule broken gives the message, so the order decides what the player reads. When
    // --watch and --room are both given, the messages they share name --watch.
    if (options.cellGiven && !options.roomGiven)
        reason = "--at needs --room N";
    else if (options.heroGiven && !options.recordFile.empty())
        reason = "--hero cannot be used with --record";
    else if (options.heroGiven && !options.roomGiven)
        reason = "--hero needs --room N";
    else if (designing && options.dungeonFile.empty())
        reason = std::string(options.watch ? "--watch" : "--room") + " needs --dungeon FILE";
    else if (designing && !options.replayFile.empty())
        reason =
            std::string(options.watch ? "--watch" : "--room") + " cannot be used with --replay";
    else if (designing && !options.recordFile.empty())
        reason =
            std::string(options.watch ? "--watch" : "--room") + " cannot be used with --record";
    return reason.empty();
}

} // namespace

bool parseCommandLine(int argc, const char* const* argv, CommandLine& options,
                      std::string& reason) {
    // A struct used before must not carry old flags or objects into this parse.
    options = CommandLine();
    reason.clear();
    CommandLineReader reader(argc, argv, options, reason);
    // The order matters: checkDesigning runs only after checkReplay has passed, and so finds the
    // reason still empty.
    return reader.readAll() && checkReplay(options, reason) && checkDesigning(options, reason);
}

const char* commandLineUsage() {
    return usage;
}

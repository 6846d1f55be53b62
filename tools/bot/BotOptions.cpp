/*
 * Turns the bot's command line into a BotOptions. parseBotOptions walks the arguments in pairs,
 * readOption matches a name to the field it sets, and Reader fetches the value and checks numbers
 * against their limits. A failure puts its explanation into the caller's reason string and returns
 * false up the chain; options read before it stay stored.
 */
#include "tools/bot/BotOptions.h"

#include "data/WholeNumber.h"

#include <climits>
#include <cstring>

namespace {

// More seeds than anyone waits for; a typo of a few digits should not start a week of games.
constexpr int maxSeeds = 100000;
// Games in one recorded run.
constexpr int maxGames = 1000;
// Play steps: a little over two weeks of play, far beyond any game.
constexpr long maxPlaySteps = 100000000;

const char* const usage =
    "usage: valdrune-bot [--dungeon FILE] [--seeds N] [--first SEED] [--max-steps STEPS]\n"
    "                    [--data BASENAME] [--trace 0|1]\n"
    "       valdrune-bot --record DIR [--dungeon FILE] [--seeds N] [--first SEED]\n"
    "                    [--max-steps STEPS] [--escape-after STEPS] [--idle-after STEPS]\n"
    "                    [--games N] [--data BASENAME]\n"
    "       valdrune-bot --help\n";

struct Reader {
    int argc;
    const char* const* argv;
    // Stays on the option while its value is read, so that messages can name the option; the loop
    // in parseBotOptions moves it on by two.
    int index = 1;
    std::string& reason;

    // The value after the option at index, moving past both; false when the option ends the
    // line.
    bool value(std::string& text) {
        if (index + 1 >= argc) {
            reason = std::string(argv[index]) + " needs a value";
            return false;
        }
        text = argv[index + 1];
        return true;
    }

    // Number is deduced from the limits and the result together, so the literals passed in must
    // have the field's own type, such as 0u for an unsigned or 1L for a long.
    template <typename Number> bool number(Number lowest, Number highest, Number& result) {
        std::string text;
        if (!value(text))
            return false;
        if (!readWholeNumber(text, lowest, highest, result)) {
            reason = std::string(argv[index]) + " takes a whole number from " +
                     std::to_string(lowest) + " to " + std::to_string(highest) + ", not \"" + text +
                     "\"";
            return false;
        }
        return true;
    }
};

bool readOption(Reader& in, BotOptions& options) {
    const std::string name = in.argv[in.index];
    BotPlan& plan = options.plan;
    if (name == "--seeds")
        return in.number(1, maxSeeds, options.seeds);
    if (name == "--first")
        return in.number(0u, UINT_MAX, options.first);
    if (name == "--max-steps")
        return in.number(1L, maxPlaySteps, options.maxSteps);
    if (name == "--trace") {
        // Read as a number first, so that a value other than 0 or 1 is refused with the usual
        // message.
        int trace = 0;
        if (!in.number(0, 1, trace))
            return false;
        options.trace = trace == 1;
        return true;
    }
    if (name == "--escape-after")
        return in.number(0L, maxPlaySteps, plan.escapeAfter);
    if (name == "--idle-after")
        return in.number(0L, maxPlaySteps, plan.idleAfter);
    if (name == "--games")
        return in.number(1, maxGames, plan.games);
    // The options that take text differ only in where it goes; null means that the name matched
    // nothing.
    std::string* text = name == "--data"      ? &options.data
                        : name == "--dungeon" ? &options.dungeonFile
                        : name == "--record"  ? &options.recordDir
                                              : nullptr;
    if (!text) {
        in.reason = "unknown option " + name;
        return false;
    }
    if (!in.value(*text))
        return false;
    // An empty argument, as in --data "", is refused like a missing one.
    if (text->empty()) {
        in.reason = name + " needs a value";
        return false;
    }
    return true;
}

// The seeds run from first on; the last one must still be a seed.
bool seedsFit(const BotOptions& options, std::string& reason) {
    // Written as a subtraction because first + seeds - 1 could wrap around to a small number and
    // pass. With a 32-bit unsigned and 10 seeds, the highest first seed is 4294967286.
    if (options.first <= UINT_MAX - static_cast<unsigned>(options.seeds - 1))
        return true;
    reason = "--first " + std::to_string(options.first) + " with --seeds " +
             std::to_string(options.seeds) + " passes the last seed, " + std::to_string(UINT_MAX);
    return false;
}

} // namespace

const char* botUsage() {
    return usage;
}

bool parseBotOptions(int argc, const char* const* argv, BotOptions& options, std::string& reason) {
    Reader in{argc, argv, 1, reason};
    // Steps by two because each option except --help takes a value. An option given twice keeps
    // the later value.
    for (; in.index < argc; in.index += 2) {
        if (std::strcmp(argv[in.index], "--help") == 0) {
            // Returns at once, so the arguments after --help are not looked at, while a fault
            // before it is still reported.
            options.help = true;
            return true;
        }
        if (!readOption(in, options))
            return false;
    }
    // Copied after the loop, so the plan gets the final limit wherever --max-steps stood, or the
    // default without it.
    options.plan.maxSteps = options.maxSteps;
    return seedsFit(options, reason);
}

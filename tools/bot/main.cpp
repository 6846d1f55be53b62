// valdrune-bot: plays a dungeon (the pack's, or any file) with the playtest bot and prints how
// each game ended, its win rate and where its games ended. See botUsage for the options.
// Plays without a display (nothing is drawn); --record needs one. Exit status 0 when at least 8 of
// every 10 games were won, 1 when fewer were, 2 when the options, the data or the dungeon are
// refused or a recording fails. With --record, each seed is played as a whole run of the real game
// in its window (menu, one game, Exit) and written to DIR/RESULT-seed-SEED.vdr, to be replayed with
// valdrune --replay;
// --escape-after gives up with Escape after that many play steps, and --idle-after stops
// pressing anything after them, in the first room with a living enemy; --games plays that many
// games in the run before "Exit" (the file is named after the last).

#include "app/DataPlace.h"
#include "app/DisplayCheck.h"
#include "app/DungeonSource.h"
#include "app/Game.h"
#include "data/InputFile.h"
#include "data/OutputFile.h"
#include "data/ShownText.h"
#include "data/StandardStreams.h"
#include "tools/bot/BotOptions.h"
#include "tools/bot/BotRun.h"
#include "tools/bot/PlaytestBot.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

namespace {

int refuse(const std::string& reason) {
    std::fprintf(stderr, "%svaldrune-bot: %s\n", botUsage(), shownText(reason).c_str());
    return 2;
}

int fail(const std::string& reason) {
    std::fprintf(stderr, "valdrune-bot: %s\n", shownText(reason).c_str());
    return 2;
}

// The first word of a summary: won, died, left or unfinished.
std::string resultOf(const std::string& summary) {
    return summary.substr(0, summary.find(' '));
}

// The scratch folder of the run in progress, for the signal handler: fixed buffers, as a handler
// may not allocate.
char scratchFolderPath[PATH_MAX];

// Stopped by a signal (a terminal closed, a kill), the run still removes its scratch folder, then
// ends as the signal would have ended it.
void removeScratchAndEnd(int signal) {
    if (scratchFolderPath[0] != '\0') {
        // Whatever the game made there (the recording, or the temporary it writes it through),
        // listed with the system call itself: nothing else may be called from a handler.
        const int folder = open(scratchFolderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            alignas(8) char entries[4096];
            for (;;) {
                const long got = syscall(SYS_getdents64, folder, entries, sizeof entries);
                if (got <= 0)
                    break;
                for (long at = 0; at < got;) {
                    const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
                    const char* name = entry->d_name;
                    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                        unlinkat(folder, name, 0);
                    at += entry->d_reclen;
                }
            }
            close(folder);
        }
        rmdir(scratchFolderPath);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A folder of this run's own for the game to record into, so that nothing in the user's folder
// is written before the recording is whole; removed with what the run put in it, also when the
// run is stopped by SIGTERM, SIGHUP or SIGINT.
class ScratchFolder {
  public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        const std::string pattern =
            std::string(tmp && *tmp ? tmp : "/tmp") + "/valdrune-bot-XXXXXX";
        const std::string inside = "/recording.vdr";
        if (pattern.size() + inside.size() >= sizeof scratchFolderPath)
            return;
        // The handlers come first and the folder is made in the buffer they read, so a signal
        // at any point finds the folder's name, or nothing made yet.
        std::snprintf(scratchFolderPath, sizeof scratchFolderPath, "%s", pattern.c_str());
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            std::signal(signal, removeScratchAndEnd);
        if (!mkdtemp(scratchFolderPath)) {
            scratchFolderPath[0] = '\0';
            return;
        }
        path = scratchFolderPath;
    }
    ~ScratchFolder() {
        if (path.empty())
            return;
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            std::signal(signal, SIG_DFL);
        scratchFolderPath[0] = '\0';
        std::remove(file().c_str());
        rmdir(path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return !path.empty(); }
    std::string file() const { return path + "/recording.vdr"; }

  private:
    std::string path;
};

bool readFile(const std::string& path, std::string& bytes) {
    std::string reason;
    return readInputFile(path, std::numeric_limits<std::size_t>::max() / 2, bytes, reason);
}

// Plays one recorded run into the scratch folder, then writes it whole under its result's name.
int recordOneRun(const BotOptions& options, unsigned seed) {
    ScratchFolder scratch;
    if (!scratch.made())
        return fail(std::string("no folder for the recording: ") + std::strerror(errno));
    std::string summary;
    if (!recordBotRun(seed, options.plan, options.dungeonFile, scratch.file(), summary)) {
        std::fprintf(stderr, "valdrune-bot: seed %u: the run could not be recorded\n", seed);
        return 2;
    }
    std::string bytes;
    if (!readFile(scratch.file(), bytes))
        return fail("seed " + std::to_string(seed) + ": the recording cannot be read back");
    const std::string file =
        options.recordDir + "/" + resultOf(summary) + "-seed-" + std::to_string(seed) + ".vdr";
    // The recording takes the place of whatever has its name, but never of what the bot reads.
    if (isSameFile(file, options.dungeonFile) || isSameFile(file, options.data + ".pak"))
        return fail(file + ": is one of the inputs; the recording would replace it");
    std::string error;
    if (!writeWholeFile(file, bytes, error))
        return fail(file + ": " + error);
    std::printf("seed %u: %s, written to %s\n", seed, summary.c_str(), shownText(file).c_str());
    return 0;
}

int recordRuns(const BotOptions& options) {
    std::string reason;
    if (!options.dungeonFile.empty() && !DungeonSource::useFile(options.dungeonFile, reason))
        return fail(reason);
    std::error_code error;
    std::filesystem::create_directories(options.recordDir, error);
    if (error)
        return fail(options.recordDir + ": " + error.message());
    Game::instance().stream.setBaseName(options.data);
    for (int i = 0; i < options.seeds; ++i)
        if (const int status = recordOneRun(options, options.first + static_cast<unsigned>(i)))
            return status;
    return 0;
}

const char* causeOf(const BotResult& r) {
    if (r.won)
        return "won";
    return r.hp <= 0 ? "died" : "unfinished";
}

// Where games ended: by cause, room and level, and how many games ended so.
using EndingKey = std::tuple<std::string, int, int>;

void printEndings(const std::map<EndingKey, int>& endings) {
    for (const auto& [key, games] : endings)
        std::printf("%s in room %d at level %d: %d game%s\n", std::get<0>(key).c_str(),
                    std::get<1>(key), std::get<2>(key), games, games == 1 ? "" : "s");
}

// Per room, over all games: the games that entered it, those that died there, and the sums of the
// hero's level and hit points on entering and leaving.
struct RoomCurve {
    int games = 0;
    int deaths = 0;
    int stays = 0;
    long levelIn = 0;
    long hpIn = 0;
    long levelOut = 0;
    long hpOut = 0;
};

void addVisits(std::map<int, RoomCurve>& curve, const BotResult& result) {
    std::map<int, bool> entered;
    for (const RoomVisit& visit : result.visits) {
        RoomCurve& room = curve[visit.room];
        if (!entered[visit.room])
            ++room.games;
        entered[visit.room] = true;
        room.deaths += visit.died ? 1 : 0;
        ++room.stays;
        room.levelIn += visit.levelIn;
        room.hpIn += visit.hpIn;
        room.levelOut += visit.levelOut;
        room.hpOut += visit.hpOut;
    }
}

void printCurve(const std::map<int, RoomCurve>& curve) {
    std::printf("room  games  died  level in  hp in  level out  hp out\n");
    for (const auto& [room, c] : curve) {
        const double stays = c.stays;
        std::printf("%4d  %5d  %4d  %8.1f  %5.1f  %9.1f  %6.1f\n", room, c.games, c.deaths,
                    c.levelIn / stays, c.hpIn / stays, c.levelOut / stays, c.hpOut / stays);
    }
}

int playRuns(const BotOptions& options) {
    std::string reason;
    if (!options.dungeonFile.empty() && !DungeonSource::useFile(options.dungeonFile, reason))
        return fail(reason);
    if (!prepareBotGame(options.data.c_str())) {
        const std::string place = missingDataPlace(options.data);
        if (!place.empty())
            return fail("cannot load the game's data: " + place +
                        "; run the bot from the build folder, or name the data with --data");
        return fail("cannot load the game's data from " + options.data);
    }
    int won = 0;
    std::map<EndingKey, int> endings;
    std::map<int, RoomCurve> curve;
    for (int i = 0; i < options.seeds; ++i) {
        const unsigned seed = options.first + static_cast<unsigned>(i);
        const BotResult r = playBotGame(seed, options.maxSteps, options.trace ? stdout : nullptr);
        won += r.won ? 1 : 0;
        ++endings[{causeOf(r), r.room, r.level}];
        addVisits(curve, r);
        std::printf("seed %u: %s after %ld steps, level %d, hp %d/%d, attack %d, defence %d, "
                    "room %d\n",
                    seed, causeOf(r), r.steps, r.level, r.hp, r.maxHp, r.attack, r.defence, r.room);
    }
    std::printf("won %d of %d (%d%%)\n", won, options.seeds, won * 100 / options.seeds);
    printEndings(endings);
    printCurve(curve);
    return won * 10 >= options.seeds * 8 ? 0 : 1;
}

int run(int argc, char** argv) {
    BotOptions options;
    std::string reason;
    if (!parseBotOptions(argc, argv, options, reason))
        return refuse(reason);
    if (options.help) {
        std::fputs(botUsage(), stdout);
        return 0;
    }
    // The balance run steps the game without drawing it, so it needs no display (a designer's CI
    // job has none). A recorded run plays in the real window: the window system aborts the
    // process on a display it cannot open, so that is asked first, as the game asks.
    if (options.recordDir.empty()) {
        Game::drawNothing();
        return playRuns(options);
    }
    if (!xDisplayAvailable())
        return fail(noDisplayReason);
    return recordRuns(options);
}

} // namespace

int main(int argc, char** argv) {
    openMissingStandardStreams();
    // The bot plays silently unless told otherwise.
    setenv("ALSOFT_DRIVERS", "null", 0);
    reportFileSizeLimitAsError();
    return finishStandardOutput("valdrune-bot", run(argc, argv));
}

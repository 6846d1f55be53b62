/*
 * Carries one run from its arguments to its exit status. prepare makes the checks that can refuse
 * a run early and fills options, seed and, for a recording or replay, the recording; start swaps
 * the game's controls and listens for games that end; finish writes the recording or, with
 * --verify, compares it with what was replayed. The controls installed by start belong to the
 * Game, so finish has to run while the Game still holds them. When prepare returns false, status
 * is the exit code.
 */
#include "app/Launch.h"

#include "app/DisplayCheck.h"
#include "app/DungeonSource.h"
#include "app/Game.h"
#include "app/SampledControls.h"
#include "screens/GameSummary.h"
#include "screens/PlayScene.h"

#include <ctime>
#include <fstream>
#include <iostream>

namespace {

// The recording's third line holds the dungeon check.
constexpr int dungeonLine = 3;

bool isGameLine(const std::string& outcome) {
    return outcome.compare(0, 5, "game ") == 0;
}

// Adds a line for a game still running when the run ended.
void noteUnfinished(Game& game, std::vector<std::string>& outcomes) {
    // The cast gives null for no scene or one of another kind, and then nothing is added.
    if (const auto* play = dynamic_cast<const PlayScene*>(game.current))
        outcomes.push_back("game " + gameSummary(*play, "unfinished"));
}

} // namespace

Launch::Launch() = default;

Launch::~Launch() {
    // The listener set by start captures this object, so it must not outlive it.
    PlayScene::endListener = nullptr;
}

bool Launch::refuse(const std::string& reason) {
    std::cerr << commandLineUsage() << "valdrune: " << reason << std::endl;
    status = 2;
    return false;
}

bool Launch::prepare(int argc, const char* const* argv) {
    std::string reason;
    if (!parseCommandLine(argc, argv, options, reason))
        return refuse(reason);
    if (options.help) {
        std::cout << commandLineUsage();
        status = 0;
        return false;
    }
    if (options.version) {
        std::cout << "valdrune " << VALDRUNE_VERSION << std::endl;
        status = 0;
        return false;
    }

    // Making the Game opens the window system and the sound device, and SFML aborts the process
    // when it finds no display: so that is asked first, once help and version are answered.
    if (!xDisplayAvailable()) {
        std::cout << initFailureMessage << std::endl;
        std::cerr << noDisplayReason << std::endl;
        status = 1;
        return false;
    }
    Game& game = Game::instance();
    seed = options.seedGiven ? options.seed : static_cast<unsigned>(std::time(nullptr));
    // Chosen before the replay and recording branches, because both hash the bytes of whichever
    // dungeon is in force.
    if (!options.dungeonFile.empty() && !DungeonSource::useFile(options.dungeonFile, reason)) {
        std::cout << initFailureMessage << std::endl;
        std::cerr << reason << std::endl;
        status = 1;
        return false;
    }
    if (!options.replayFile.empty())
        return loadReplay(game);

    if (options.fullscreen)
        game.fullscreen = true;
    if (!options.recordFile.empty()) {
        std::string bytes;
        DungeonSource::bytes(game.stream, bytes);
        recording.seed = seed;
        recording.dungeonHash = hashDungeon(bytes);
        recording.fullscreen = options.fullscreen;
        // Refused now rather than after a whole game played for nothing.
        if (!std::ofstream(options.recordFile, std::ios::app)) {
            std::cerr << "valdrune: " << options.recordFile << ": cannot be written" << std::endl;
            status = 2;
            return false;
        }
    }
    return true;
}

bool Launch::loadReplay(Game& game) {
    const std::string& path = options.replayFile;
    // Set ahead of the checks so that each early return reports 2; it goes back to 0 once all have
    // passed.
    status = 2;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "valdrune: " << path << ": cannot be read" << std::endl;
        return false;
    }
    std::string reason;
    if (!readRecording(in, recording, reason)) {
        std::cerr << "valdrune: " << path << " " << reason << std::endl;
        return false;
    }
    std::string bytes;
    if (!DungeonSource::bytes(game.stream, bytes)) {
        std::cerr << "valdrune: " << path << " line " << dungeonLine
                  << ": the dungeon to check it against cannot be read" << std::endl;
        return false;
    }
    const std::string here = hashDungeon(bytes);
    if (here != recording.dungeonHash) {
        std::cerr << "valdrune: " << path << " line " << dungeonLine
                  << ": recorded on another dungeon (" << recording.dungeonHash << ", this one is "
                  << here << ")" << std::endl;
        return false;
    }
    status = 0;
    seed = recording.seed;
    game.fullscreen = recording.fullscreen;
    return true;
}

// Has to follow Game::init, which deletes the controls it finds and makes new ones: a replay or
// recorder installed earlier would be lost and its pointer here left dangling.
void Launch::start(Game& game) {
    if (!options.replayFile.empty()) {
        replay = new ReplayControls(recording, !options.verify);
        // Game deletes only the controls this pointer holds, so the old object must go before it
        // is replaced. The recorder below is given the old controls instead, so they stay alive.
        delete game.controls;
        game.controls = replay;
        game.unpaced = options.verify;
        PlayScene::endListener = [this](const PlayScene& scene) {
            replay->outcomes.push_back("game " + gameSummary(scene));
        };
    } else if (!options.recordFile.empty()) {
        recorder = new RecordingControls(game.controls, recording);
        game.controls = recorder;
        PlayScene::endListener = [this](const PlayScene& scene) {
            recording.outcomes.push_back("game " + gameSummary(scene));
        };
    }
}

int Launch::finish(Game& game) {
    PlayScene::endListener = nullptr;
    if (recorder) {
        // The same order as for a replay below, since the two lists are compared position by
        // position.
        recorder->finish();
        noteUnfinished(game, recording.outcomes);
        // The file is emptied only now: prepare opened it for appending, which leaves old contents
        // alone.
        std::ofstream out(options.recordFile, std::ios::binary | std::ios::trunc);
        writeRecording(out, recording);
        // Pushes buffered text out so that a failed write, such as on a full disk, shows in the
        // stream's state.
        out.flush();
        if (!out) {
            std::cerr << "valdrune: " << options.recordFile << ": cannot be written" << std::endl;
            return 1;
        }
        return 0;
    }
    if (!replay || !options.verify)
        return 0;

    replay->finish();
    noteUnfinished(game, replay->outcomes);
    // Other outcomes, such as "switch " lines, are not printed but still count in the comparison.
    for (const std::string& outcome : replay->outcomes)
        if (isGameLine(outcome))
            std::cout << outcome << '\n';
    std::cout.flush();
    if (!replay->allPlayed()) {
        std::cerr << "valdrune: the replay ended before the recording did" << std::endl;
        return 1;
    }
    const std::vector<std::string>& expected = recording.outcomes;
    const std::vector<std::string>& played = replay->outcomes;
    // Runs to the end of the longer list. With two outcomes recorded and one replayed, i = 1
    // compares the second with "nothing" and the result is 1.
    for (std::size_t i = 0; i < expected.size() || i < played.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "nothing";
        const std::string got = i < played.size() ? played[i] : "nothing";
        if (want != got) {
            std::cerr << "valdrune: the replay differs from the recording: recorded \"" << want
                      << "\", replayed \"" << got << "\"" << std::endl;
            return 1;
        }
    }
    return 0;
}

std::string Launch::lastGame() const {
    for (auto outcome = recording.outcomes.rbegin(); outcome != recording.outcomes.rend();
         ++outcome)
        if (isGameLine(*outcome))
            return outcome->substr(5);
    return "";
}

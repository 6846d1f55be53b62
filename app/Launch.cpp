#include "app/Launch.h"

#include "app/DisplayCheck.h"
#include "app/DungeonSource.h"
#include "app/DungeonWatch.h"
#include "app/Game.h"
#include "app/RoomStart.h"
#include "app/SampledControls.h"
#include "app/SoundModule.h"
#include "data/AssetNames.h"
#include "data/InputFile.h"
#include "data/OutputFile.h"
#include "data/ShownText.h"
#include "dungeon/GridRules.h"
#include "dungeon/StepRate.h"
#include "screens/GameSummary.h"
#include "screens/PlayScene.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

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

// Every file the game reads its data from: the pack, and the folder beside it.
std::vector<std::string> dataFiles(const DStream& stream) {
    std::vector<std::string> files{stream.baseName + ".pak"};
    const std::string folder = stream.baseName + "/";
    for (const char* name : {asset::icon, asset::font, asset::animFont, asset::title, asset::band,
                             asset::intro, asset::win, asset::sprites, asset::dungeon})
        files.push_back(folder + name);
    for (std::size_t i = 0; i < asset::soundStems.size(); ++i)
        files.push_back(folder + asset::soundFile(i));
    return files;
}

// Every file the running game is made of: its program, the libraries mapped into it and the
// sound module wherever it would be loaded from. A recording over one of them would leave a
// program that runs the recording as a script, or a game without sound.
std::vector<std::string> programFiles() {
    std::vector<std::string> files{"/proc/self/exe"};
    for (const std::string& place : soundModulePlaces())
        files.push_back(place);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t path = line.find(" /");
        if (path != std::string::npos)
            files.push_back(line.substr(path + 1));
    }
    return files;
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

bool Launch::refuseFile(const std::string& reason) {
    std::cerr << "valdrune: " << shownText(reason) << std::endl;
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
    if (!readSettings())
        return false;

    // A check of a recording draws nothing and plays nothing: it needs no display.
    if (options.verify)
        Game::drawNothing();
    // Making the Game opens the window system and the sound device, and SFML aborts the process
    // when it finds no display: so that is asked first, once help and version are answered.
    if (!options.verify && !xDisplayAvailable()) {
        std::cout << initFailureMessage << std::endl;
        std::cerr << noDisplayReason << std::endl;
        status = 1;
        return false;
    }
    Game& game = Game::instance();
    game.settings = settings;
    seed = options.seedGiven ? options.seed : static_cast<unsigned>(std::time(nullptr));
    if (!useDungeon() || !checkRoom(game))
        return false;
    if (options.fullscreen && options.replayFile.empty())
        game.fullscreen = true;
    const bool ready = options.replayFile.empty() ? prepareRecording(game) : loadReplay(game);
    // What the checker finds in the file, once nothing stops the game from starting on it.
    if (ready && watch)
        watch->findings.check(options.dungeonFile, DungeonSource::text());
    else if (ready && !options.dungeonFile.empty())
        FindingsOverlay().check(options.dungeonFile, DungeonSource::text());
    return ready;
}

bool Launch::readSettings() {
    SettingsReader reader;
    const std::string path =
        options.configFile.empty() ? SettingsReader::defaultPath() : options.configFile;
    if (!path.empty())
        reader.readFile(path, !options.configFile.empty());
    for (const std::string& set : options.sets)
        reader.readOverride(set);
    settings = reader.resolve();
    if (!options.listOptions) {
        for (const std::string& fault : reader.faults)
            std::cerr << fault << '\n';
        std::cerr.flush();
        return true;
    }
    std::cout << "Settings (" << (path.empty() ? "no settings file" : shownText(path)) << "):\n";
    for (const SettingLine& line : reader.listing())
        std::cout << "  " << line.key << " = " << line.value << "    (default " << line.fallback
                  << "; " << line.values << "; from " << shownText(line.origin) << ")\n";
    std::cout << (reader.faults.empty() ? "No faults.\n" : "Faults:\n");
    for (const std::string& fault : reader.faults)
        std::cout << "  " << fault << '\n';
    std::cout.flush();
    status = 0;
    return false;
}

bool Launch::useDungeon() {
    if (options.dungeonFile.empty())
        return true;
    std::string reason;
    if (!DungeonSource::useFile(options.dungeonFile, reason)) {
        std::cout << initFailureMessage << std::endl;
        std::cerr << shownText(reason) << std::endl;
        status = 1;
        return false;
    }
    if (options.watch)
        watch = std::make_unique<DungeonWatch>(options.dungeonFile);
    return true;
}

// Refused before the window opens: a room or cell the dungeon lacks is a mistake on the command
// line, not a broken dungeon.
bool Launch::checkRoom(Game& game) {
    if (!options.roomGiven)
        return true;
    std::vector<Room> rooms;
    std::string reason;
    Arrival arrival;
    if (!DungeonSource::loadRooms(game.stream, rooms))
        return refuseFile(options.dungeonFile + ": refused");
    if (!findArrival(rooms, options.room, options.cellGiven, options.cellX, options.cellY, arrival,
                     reason))
        return refuseFile(placedArrivalReason(options.dungeonFile, DungeonSource::text(),
                                              static_cast<int>(rooms.size()), options.room,
                                              reason));
    return true;
}

bool Launch::prepareRecording(Game& game) {
    const std::string& path = options.recordFile;
    if (path.empty())
        return true;
    std::vector<std::string> inputs = dataFiles(game.stream);
    if (!options.dungeonFile.empty())
        inputs.push_back(options.dungeonFile);
    for (const std::string& input : inputs)
        if (isSameFile(path, input))
            return refuseFile(path + ": is one of the game's inputs (" + input +
                              "): record into another file");
    for (const std::string& part : programFiles())
        if (isSameFile(path, part))
            return refuseFile(path + ": is part of the game itself (" + part +
                              "): record into another file");
    // Refused now rather than after a whole game played for nothing; the trial leaves nothing
    // behind, so a start that fails later leaves no empty file either.
    std::string error;
    {
        OutputFile trial;
        if (!trial.open(path, error))
            return refuseFile(error);
    }
    recording.seed = seed;
    recording.dungeonHash = dungeonCheck(game);
    recording.fullscreen = options.fullscreen;
    recording.walk = settings.walk;
    return true;
}

// The check of the rooms; of the bytes for a dungeon the loader refuses, on which only the
// menu can be played.
std::string Launch::dungeonCheck(Game& game) {
    std::vector<Room> rooms;
    if (DungeonSource::loadRooms(game.stream, rooms))
        return hashRooms(rooms);
    std::string bytes;
    DungeonSource::bytes(game.stream, bytes);
    return hashDungeon(bytes);
}

bool Launch::loadReplay(Game& game) {
    const std::string& path = options.replayFile;
    // Opened once and read from what was checked: a FIFO swapped in after a check by name would
    // block the start for ever. The reader caps what it holds, so no size limit here.
    InputFile file;
    std::string reason;
    if (!file.open(path, std::numeric_limits<std::size_t>::max() / 2, reason, "recording"))
        return refuseFile(reason);
    std::ifstream in;
    if (!file.openStream(in))
        return refuseFile(path + ": cannot be read (" + std::strerror(errno) + ")");
    if (!readRecording(in, recording, reason))
        return refuseFile(path + " " + reason);
    if (!checkReplayDungeon(game))
        return false;
    status = 0;
    seed = recording.seed;
    game.fullscreen = recording.fullscreen;
    // What happens in play is the recording's, whatever the settings say.
    game.settings.walk = recording.walk;
    return true;
}

// The check is of the rooms; recordings made before hold the check of the file's bytes.
bool Launch::checkReplayDungeon(Game& game) {
    const std::string& path = options.replayFile;
    std::string bytes;
    if (!DungeonSource::bytes(game.stream, bytes)) {
        std::ostringstream why;
        why << path << " line " << dungeonLine
            << ": the dungeon to check it against cannot be read";
        return refuseFile(why.str());
    }
    const std::string here = dungeonCheck(game);
    if (recording.dungeonHash == here || recording.dungeonHash == hashDungeon(bytes))
        return true;
    const std::string played =
        options.dungeonFile.empty() ? "the pack's dungeon" : options.dungeonFile;
    std::ostringstream why;
    why << path << " line " << dungeonLine << ": recorded on the dungeon " << recording.dungeonHash
        << ", not on " << played << " (" << here
        << "): pass the dungeon it was recorded on with --dungeon FILE";
    return refuseFile(why.str());
}

void Launch::start(Game& game) {
    if (!options.replayFile.empty()) {
        replay = new ReplayControls(recording, !options.verify);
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
    if (options.roomGiven || options.watch)
        startInRoom(game);
}

// Without --room a watched game starts where every game does.
void Launch::startInRoom(Game& game) {
    RoomPlayScene* scene = nullptr;
    if (options.roomGiven)
        scene = new RoomPlayScene(options.room, options.cellGiven, options.cellX, options.cellY,
                                  watch.get());
    else
        scene = new RoomPlayScene(startRoom, true, startX, startY, watch.get());
    if (options.heroGiven) {
        std::vector<RoomObject> items;
        for (const auto& [type, mod] : options.heroItems)
            items.push_back({0, 0, type, mod});
        scene->chooseHero(options.heroLevel, items);
    }
    std::string reason;
    if (!scene->start(reason)) {
        delete scene;
        std::cerr << "valdrune: " << shownText(reason) << std::endl;
        game.quit = true;
        status = 1;
        return;
    }
    game.switchScene(scene);
}

int Launch::finish(Game& game) {
    PlayScene::endListener = nullptr;
    if (recorder) {
        recorder->finish();
        noteUnfinished(game, recording.outcomes);
        return saveRecording();
    }
    if (replay && options.verify)
        return compareReplay(game);
    return status;
}

int Launch::saveRecording() {
    std::ostringstream text;
    writeRecording(text, recording);
    std::string error;
    if (!writeWholeFile(options.recordFile, text.str(), error)) {
        std::cerr << "valdrune: " << shownText(error) << std::endl;
        return 1;
    }
    return 0;
}

int Launch::compareReplay(Game& game) {
    replay->finish();
    noteUnfinished(game, replay->outcomes);
    for (const std::string& outcome : replay->outcomes)
        if (isGameLine(outcome))
            std::cout << outcome << '\n';
    std::cout.flush();
    // Recorders before this one went on recording the steps due in the frame in which the game
    // quit, which changed nothing; a frame holds at most a second of steps (an unpaced run's,
    // such as the bot's; a paced frame makes up a quarter second at most).
    if (!replay->allPlayed() &&
        (replay->stoppedEarly || replay->stepsLeft() > std::uint64_t(stepsPerSecond))) {
        std::cerr << "valdrune: the replay ended before the recording did" << std::endl;
        return 1;
    }
    const std::vector<std::string>& expected = recording.outcomes;
    const std::vector<std::string>& played = replay->outcomes;
    for (std::size_t i = 0; i < expected.size() || i < played.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "nothing";
        const std::string got = i < played.size() ? played[i] : "nothing";
        if (want != got) {
            std::cerr << "valdrune: the replay differs from the recording: recorded \""
                      << shownText(want) << "\", replayed \"" << shownText(got) << "\""
                      << std::endl;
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

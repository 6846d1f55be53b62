#pragma once

#include "app/CommandLine.h"
#include "app/Recording.h"
#include "app/Settings.h"

#include <memory>

class DungeonWatch;
class Game;
class RecordingControls;
class ReplayControls;

// One run of the game as its command line asked for it: the checks before start-up, the
// recording or replaying controls during the run, and what is written or compared after it.
class Launch {
  public:
    Launch();
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    // Reads the arguments and does what comes before Game::init: help and version, the dungeon
    // file, the room to start in, the recording to replay, the window mode. False when the
    // process ends now with status (help and version 0, refused options, rooms and replays 2, a
    // refused dungeon 1).
    bool prepare(int argc, const char* const* argv);
    // After a successful init: puts the recording or replaying controls between the player and
    // the game, or starts the game in the room asked for.
    void start(Game& game);
    // After the run: writes the recording, or compares the replay's outcomes; the exit status.
    int finish(Game& game);
    // The summary line of the last game recorded, without its "game " prefix; empty if none.
    std::string lastGame() const;

    CommandLine options;
    Settings settings; // the player's, from the settings file and --set
    unsigned seed = 0; // the one seed of the run's random rolls
    int status = 0;

  private:
    // Refuses the options with the usage and a reason on standard error.
    bool refuse(const std::string& reason);
    // Refuses what a file named on the command line holds, or where it is: the reason alone.
    bool refuseFile(const std::string& reason);
    // Reads the settings file and --set, telling of every fault; with --options lists them and
    // returns false (status 0).
    bool readSettings();
    bool useDungeon();
    bool checkRoom(Game& game);
    bool prepareRecording(Game& game);
    bool loadReplay(Game& game);
    bool checkReplayDungeon(Game& game);
    std::string dungeonCheck(Game& game);
    void startInRoom(Game& game);
    int saveRecording();
    int compareReplay(Game& game);

    Recording recording;                   // being written, or being played
    RecordingControls* recorder = nullptr; // owned by the game once started
    ReplayControls* replay = nullptr;      // owned by the game once started
    std::unique_ptr<DungeonWatch> watch;   // with --watch
};

#pragma once

// What every hostile-data case needs: the files the build packed, the real game binary run in a
// folder of its own, and the one judgement of how it ended.

#include "support/PackBytes.h"

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace hostile {

using Clock = std::chrono::steady_clock;
using packtest::TempFolder;

// One file of the game's data as the build packs it.
struct Entry {
    std::string name;
    std::string bytes;
};
using Entries = std::vector<Entry>;

// The files the build packed into data.pak. dungeon.json goes last so that damage to its header
// only shows when a game starts: every earlier name is found before the scan reaches it.
Entries shippedEntries();
// The entry called name (a test failure when there is none).
Entry& find(Entries& entries, const std::string& name);
Entries without(Entries entries, const std::string& name);
// The pack the way the packer writes it: pictures and sounds stored, the rest compressed.
std::string packOf(const Entries& entries);
// Writes every entry into the folder's data/.
void writeFolder(const TempFolder& folder, const Entries& entries);

// When the damage shows: at start-up (no window ever opens), when "Start Game" is chosen, or
// never (the controls, which must still be running after a game started).
enum class Shows { AtStart, AtGameStart, Never };

// The most memory a game run may hold at its peak, in kilobytes. The shipped data needs about a
// hundred megabytes, most of it the drawing libraries; the sanitizers' shadow memory comes on top.
#if defined(__SANITIZE_ADDRESS__)
constexpr long peakMemoryLimitKilobytes = 1024 * 1024;
#else
constexpr long peakMemoryLimitKilobytes = 300 * 1024;
#endif

// The game started in its own working directory, its standard output going to a file there.
class GameProcess {
  public:
    explicit GameProcess(const TempFolder& folder);
    ~GameProcess();

    // Waits until the game ends or the deadline passes; true when it ended.
    bool waitForExit(Clock::time_point deadline);
    // Waits until the game's window is on the display; false when the game ended first or the
    // window never came.
    bool waitForWindow();
    // Ends a game still running and collects it, so that its peak memory is known.
    void stop();

    std::string printed() const;

    pid_t pid = -1;
    int status = 0;
    bool exited = false;
    long peakKilobytes = 0; // the resident peak, once the game has ended
    std::string output;
};

// Holds Return from the menu's first steps until released: polled input only counts while an
// update runs, and a loaded machine can leave the first frames long apart.
class HeldReturn {
  public:
    HeldReturn();
    ~HeldReturn();
    bool held = false;
};

// Runs the game on the folder and checks that it ends as a case of this kind must: with "Failed
// to initialize the game" and status 1 within a few seconds, or (Never) still running after a
// game started; in every case within peakMemoryLimitKilobytes.
void expectCleanEnd(const TempFolder& folder, Shows shows);

} // namespace hostile

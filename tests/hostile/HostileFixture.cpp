/*
 * Builds folders of game data, whole or damaged, then runs the real game in them as a child
 * process and judges how it ended. Callers change the shipped entries, pack them or write them out
 * loose, and hand the folder to expectCleanEnd. That starts a GameProcess, lets expectEnded press
 * Return and check output and status, then stops the game before its peak memory is read. The
 * process id, exit flag and wait status are shared by the waiting and stopping steps, so the child
 * is collected just once.
 */
#include "HostileFixture.h"

#include "data/PackWriter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace hostile {

namespace fs = std::filesystem;

namespace {

const char* const failureOutput = "Failed to initialize the game\n";
constexpr auto failureDeadline = std::chrono::seconds(5);

} // namespace

Entries shippedEntries() {
    Entries entries;
    for (const auto& file : fs::directory_iterator(VALDRUNE_BUILD_DIR "/assets-out"))
        if (file.is_regular_file())
            entries.push_back(
                {file.path().filename().string(), packtest::readFile(file.path().string())});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // When exactly one side is dungeon.json, the other sorts first; otherwise names decide. So
        // a.png, dungeon.json, z.png becomes a.png, z.png, dungeon.json.
        return (a.name == "dungeon.json") != (b.name == "dungeon.json") ? b.name == "dungeon.json"
                                                                        : a.name < b.name;
    });
    return entries;
}

Entry& find(Entries& entries, const std::string& name) {
    // The reference points into the caller's vector, so adding or erasing entries can leave it
    // dangling.
    for (Entry& entry : entries)
        if (entry.name == name)
            return entry;
    ADD_FAILURE() << "the build packed no " << name;
    static Entry none;
    return none;
}

Entries without(Entries entries, const std::string& name) {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) { return e.name == name; }),
                  entries.end());
    return entries;
}

std::string packOf(const Entries& entries) {
    std::string body;
    // An empty entry is stored plain whatever its name.
    for (const Entry& entry : entries)
        body += packStoresUncompressed(entry.name) || entry.bytes.empty()
                    ? packtest::entry(entry.name, entry.bytes)
                    : packtest::compressedEntry(entry.name, entry.bytes);
    return packtest::pack(body);
}

void writeFolder(const TempFolder& folder, const Entries& entries) {
    for (const Entry& entry : entries)
        folder.write("data/" + entry.name, entry.bytes);
}

namespace {

// A decoder that runs away is stopped by a refused allocation rather than by the machine; the
// peak check then reports it. The sanitizers' shadow memory needs more than any bound here.
void boundMemory() {
#if !defined(__SANITIZE_ADDRESS__)
    // Four times the peak limit: 300 MB gives 1200 MB, so a moderate overrun still reaches the
    // peak check instead of failing here.
    const rlim_t bytes = rlim_t(peakMemoryLimitKilobytes) * 1024 * 4;
    const rlimit limit = {bytes, bytes};
    setrlimit(RLIMIT_DATA, &limit);
#endif
}

} // namespace

GameProcess::GameProcess(const TempFolder& folder) : output(folder / "stdout.txt") {
    // A failed fork leaves pid at -1, which expectCleanEnd checks before going on.
    pid = fork();
    if (pid == 0) {
        // Status 127 keeps a failed launch apart from the status 1 expected of a refusal, and
        // _exit skips the test process's own exit handlers in the child.
        if (chdir(folder.path.c_str()) != 0 || !std::freopen(output.c_str(), "w", stdout))
            _exit(127);
        // Set after the fork, so it binds only the child, and it survives execl.
        boundMemory();
        execl(VALDRUNE_BUILD_DIR "/valdrune", "valdrune", static_cast<char*>(nullptr));
        _exit(127);
    }
}

GameProcess::~GameProcess() {
    stop();
}

bool GameProcess::waitForExit(Clock::time_point deadline) {
    while (!exited) {
        struct rusage usage = {};
        // WNOHANG makes this a poll that runs before the deadline is looked at, so passing
        // Clock::now() asks once without sleeping.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            exited = true;
            peakKilobytes = usage.ru_maxrss;
        } else if (Clock::now() >= deadline) {
            return false;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return true;
}

bool GameProcess::waitForWindow() {
    const std::string command =
        "xdotool search --pid " + std::to_string(pid) + " --name '^Valdrune$' >/dev/null 2>&1";
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        if (waitForExit(Clock::now()))
            return false;
        if (std::system(command.c_str()) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void GameProcess::stop() {
    // kill with -1 or 0 would signal many processes, and a collected pid may already belong to
    // another one.
    if (pid <= 0 || exited)
        return;
    kill(pid, SIGKILL);
    struct rusage usage = {};
    if (wait4(pid, &status, 0, &usage) == pid)
        peakKilobytes = usage.ru_maxrss;
    exited = true;
}

std::string GameProcess::printed() const {
    return packtest::readFile(output);
}

HeldReturn::HeldReturn() {
    held = std::system("xdotool keydown Return") == 0;
}

HeldReturn::~HeldReturn() {
    if (held && std::system("xdotool keyup Return") != 0)
        ADD_FAILURE() << "could not release Return";
}

namespace {

void expectEnded(GameProcess& game, Shows shows) {
    // Declared out here so that Return stays down during the waits below and is released on every
    // way out, failed assertions included.
    std::unique_ptr<HeldReturn> fire;
    if (shows != Shows::AtStart) {
        ASSERT_TRUE(game.waitForWindow())
            << "the game should reach its menu; it printed \"" << game.printed() << "\"";
        // The menu ignores keys held since before it showed, so the press comes after a few steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fire = std::make_unique<HeldReturn>();
        ASSERT_TRUE(fire->held) << "xdotool could not press Return";
    }
    if (shows == Shows::Never) {
        EXPECT_FALSE(game.waitForExit(Clock::now() + std::chrono::milliseconds(1500)))
            << "a game on sound data should keep running; it printed \"" << game.printed() << "\"";
        return;
    }

    ASSERT_TRUE(game.waitForExit(Clock::now() + failureDeadline))
        << "still running " << failureDeadline.count() << " seconds later";
    ASSERT_FALSE(WIFSIGNALED(game.status)) << "killed by signal " << WTERMSIG(game.status);
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 1);
    EXPECT_EQ(game.printed(), failureOutput);
}

} // namespace

void expectCleanEnd(const TempFolder& folder, Shows shows) {
    GameProcess game(folder);
    ASSERT_GT(game.pid, 0);
    // A failed ASSERT in there returns only from expectEnded, so the game is still stopped and its
    // peak still checked.
    expectEnded(game, shows);
    game.stop();
    EXPECT_LE(game.peakKilobytes, peakMemoryLimitKilobytes)
        << "the game held " << game.peakKilobytes / 1024 << " MB at its peak";
}

} // namespace hostile

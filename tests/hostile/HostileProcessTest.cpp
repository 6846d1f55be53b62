// The process around the programs: closed standard streams, files swapped for FIFOs between a look
// and a read, a run stopped by a signal, a folder of more files than a pack may hold.

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include "app/DungeonSource.h"
#include "data/InputFile.h"
#include "data/StandardStreams.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using support::TempFolder;

const std::string build = VALDRUNE_BUILD_DIR;

// How a forked child that runs body and is given the seconds ended: its exit status, or 128 plus
// the signal that ended it.
template <typename Body> int inChild(unsigned seconds, Body body) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Started without standard error, a program's messages must not go into the next file it opens.
TEST(HostileProcess, MissingStandardStreamsAreOpenedOnDevNull) {
    const int status = inChild(5, [] {
        ::close(0);
        ::close(2);
        openMissingStandardStreams();
        // The next file opened takes a number past the three.
        const int next = ::open("/dev/null", O_RDONLY);
        char target[64] = {};
        const bool devNull = ::readlink("/proc/self/fd/2", target, sizeof target - 1) > 0 &&
                             std::string(target) == "/dev/null";
        return next > 2 && devNull ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

// A dungeon swapped for a FIFO again and again while it is read: every read ends, with the
// dungeon or with "is not a regular file", and none waits for a writer. A check by name followed
// by an open by name blocks as soon as a swap falls between the two.
TEST(HostileProcess, ADungeonSwappedForAFifoNeverHoldsTheReader) {
    TempFolder temp;
    const std::string path = temp / "dungeon.json";
    const std::string text = R"({"rooms": [{"w": 2, "h": 1,
        "objects": [{"x": 1, "y": 0, "type": 10, "mod": 0}]}]})";
    const int status = inChild(20, [&] {
        temp.write("file.json", text);
        ::mkfifo((temp / "fifo").c_str(), 0600);
        std::atomic<bool> done{false};
        std::thread swapper([&] {
            // Each of the two names is put in the dungeon's place by turns, then taken back.
            while (!done) {
                ::link((temp / "fifo").c_str(), (temp / "fifo-new").c_str());
                ::rename((temp / "fifo-new").c_str(), path.c_str());
                ::link((temp / "file.json").c_str(), (temp / "file-new").c_str());
                ::rename((temp / "file-new").c_str(), path.c_str());
            }
        });
        int answered = 0;
        for (int i = 0; i < 20000; ++i) {
            std::string bytes, reason;
            std::vector<Room> rooms;
            if (DungeonSource::readFile(path, bytes, rooms, reason) ||
                reason == path + ": is not a regular file" ||
                reason.find("No such file") != std::string::npos)
                ++answered;
        }
        done = true;
        swapper.join();
        return answered == 20000 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "128 + 14: the reader was held until the alarm";
}

// The helper reads only what a file holds, whatever the limit: a limit of a gigabyte does not
// make a few bytes cost a gigabyte.
TEST(HostileProcess, AReadHoldsWhatTheFileHoldsNotTheLimit) {
    TempFolder temp;
    temp.write("small.txt", "twelve bytes");
    std::string bytes, reason;
    ASSERT_TRUE(readInputFile(temp / "small.txt", std::size_t(1) << 30, bytes, reason)) << reason;
    EXPECT_EQ(bytes, "twelve bytes");
    EXPECT_LT(bytes.capacity(), 4096u);
    EXPECT_FALSE(readInputFile(temp / "small.txt", 11, bytes, reason));
    EXPECT_EQ(reason, temp / "small.txt" + ": larger than 11 bytes");
    EXPECT_FALSE(readInputFile("/dev/zero", 1024, bytes, reason));
    EXPECT_EQ(reason, "/dev/zero: is not a regular file");
}

// valdrune-bot --record stopped by SIGTERM or SIGHUP while its game runs: its scratch folder
// goes with it.
TEST(HostileProcess, AStoppedBotRecordingLeavesNoScratchFolder) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "the recorded run needs a display";
    for (const int signal : {SIGTERM, SIGHUP}) {
        TempFolder temp;
        fs::create_directories(temp.path / "tmp");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("TMPDIR", (temp / "tmp").c_str(), 1);
            const std::string bot = build + "/valdrune-bot";
            const std::string out = temp / "out";
            ::execl(bot.c_str(), bot.c_str(), "--record", out.c_str(), "--seeds", "1000",
                    static_cast<char*>(nullptr));
            _exit(127);
        }
        // Stopped as soon as the scratch folder is there, while the game plays.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (fs::is_empty(temp.path / "tmp") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Without a scratch folder to remove the check below would hold of itself.
        const bool made = !fs::is_empty(temp.path / "tmp");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << (WIFEXITED(status) ? "exited " : "signal ") << (status & 0xffff);
        EXPECT_TRUE(made) << "no scratch folder within 20 s";
        EXPECT_TRUE(fs::is_empty(temp.path / "tmp")) << "signal " << signal;
    }
}

// A folder of one file more than a pack may hold: refused before a byte is written, rather than
// packed into a file the pack's own reader refuses. The files are hard links to a few empty ones.
TEST(HostileProcess, APackOfTooManyFilesIsRefused) {
    TempFolder temp;
    const fs::path folder = temp.path / "many";
    fs::create_directories(folder);
    constexpr int files = (1 << 20) + 1;
    std::string source;
    for (int i = 0; i < files; ++i) {
        char name[32];
        if (i % 60000 == 0) {
            std::snprintf(name, sizeof name, "source-%02d", i / 60000);
            source = (folder / name).string();
            ASSERT_GE(::close(::open(source.c_str(), O_WRONLY | O_CREAT, 0644)), 0);
        }
        std::snprintf(name, sizeof name, "f%07d", i);
        ASSERT_EQ(::link(source.c_str(), (folder / name).c_str()), 0) << name;
    }
    const support::ChildRun run =
        support::runChild(build + "/valdrune-pack", {"create", temp / "many.pak", folder.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("more than 1048576 files"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(temp.path / "many.pak"));
}

} // namespace

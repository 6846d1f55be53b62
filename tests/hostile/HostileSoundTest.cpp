// The real game binary given hostile sounds: headers that claim far more samples than the file
// holds must end the start with "Failed to initialize the game" and status 1, quickly and without
// the memory the claim asks for.

#include "support/PackBytes.h"

#include "data/PackWriter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using packtest::TempFolder;

// Far above what the game needs (well under 100 MB), far below what the claims ask for.
constexpr long peakMemoryLimitKB = 300 * 1024;
constexpr auto failureDeadline = std::chrono::seconds(5);

std::string le(std::uint32_t value, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// 42 bytes: a FLAC stream header whose STREAMINFO claims 2^36 - 1 samples of eight channels.
std::string flacHeader() {
    return "fLaC" + std::string("\x80\x00\x00\x22", 4) + std::string("\x10\x00\x10\x00", 4) +
           std::string(6, '\0') + std::string("\x0A\xC4\x4E\xFF\xFF\xFF\xFF\xFF", 8) +
           std::string(16, '\0');
}

// A WAV of the given sample size whose data chunk claims 0xFFFFFFFF bytes and holds two.
std::string wavClaimingFourGigabytes(std::uint32_t bits) {
    const std::uint32_t rate = 8000, block = bits / 8;
    const std::string format = "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
                               le(rate * block, 4) + le(block, 2) + le(bits, 2);
    const std::string chunks = format + "data" + le(0xFFFFFFFFu, 4) + std::string(2, '\x80');
    return "RIFF" + le(0xFFFFFFFFu, 4) + "WAVE" + chunks;
}

// The shipped data packed as the build packs it, with hit.wav replaced when a sound is given.
std::string packWithHitSound(const std::string* hit) {
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(VALDRUNE_BUILD_DIR "/assets-out"))
        if (file.is_regular_file())
            files.push_back(file.path());
    std::sort(files.begin(), files.end());
    std::string body;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const std::string bytes =
            hit && name == "hit.wav" ? *hit : packtest::readFile(file.string());
        body += packStoresUncompressed(name) ? packtest::entry(name, bytes)
                                             : packtest::compressedEntry(name, bytes);
    }
    return packtest::pack(body);
}

// The game run in the folder, its standard output in a file there; the peak memory comes from
// the kernel's account of the child once it has ended.
struct GameRun {
    bool ended = false; // by itself, before the deadline
    int status = 0;
    long peakKB = 0;
    std::string printed;
};

GameRun runGame(const TempFolder& folder, Clock::duration deadline) {
    GameRun run;
    const std::string output = folder / "stdout.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.path.c_str()) != 0 || !std::freopen(output.c_str(), "w", stdout))
            _exit(127);
        execl(VALDRUNE_BUILD_DIR "/valdrune", "valdrune", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return run;
    rusage usage = {};
    const Clock::time_point end = Clock::now() + deadline;
    while (!run.ended && Clock::now() < end) {
        if (wait4(pid, &run.status, WNOHANG, &usage) == pid)
            run.ended = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!run.ended) {
        kill(pid, SIGKILL);
        wait4(pid, &run.status, 0, &usage);
    }
    run.peakKB = usage.ru_maxrss;
    run.printed = packtest::readFile(output);
    return run;
}

struct SoundCase {
    const char* name;
    std::string hit;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(HostileSound, EndsTheStartWithTheFailureMessageInBoundedMemory) {
    TempFolder folder;
    folder.write("data.pak", packWithHitSound(&GetParam().hit));

    const GameRun run = runGame(folder, failureDeadline);

    ASSERT_TRUE(run.ended) << "still running " << failureDeadline.count() << " seconds later";
    ASSERT_FALSE(WIFSIGNALED(run.status)) << "killed by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_EQ(run.printed, "Failed to initialize the game\n");
    EXPECT_LT(run.peakKB, peakMemoryLimitKB) << "peak memory in KB";
}

const SoundCase soundCases[] = {
    {"FlacHeaderAsHitWav", flacHeader()},
    {"EightBitWavClaimingFourGigabytes", wavClaimingFourGigabytes(8)},
    {"SixteenBitWavClaimingFourGigabytes", wavClaimingFourGigabytes(16)},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileSound, ::testing::ValuesIn(soundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             return std::string(info.param.name);
                         });

// The control: the shipped sounds start the game, which is still running a second later, within
// the same memory bound.
TEST(HostileSoundControl, ShippedSoundsStartTheGameInBoundedMemory) {
    TempFolder folder;
    folder.write("data.pak", packWithHitSound(nullptr));

    const GameRun run = runGame(folder, std::chrono::milliseconds(1500));

    EXPECT_FALSE(run.ended) << "it printed \"" << run.printed << "\"";
    EXPECT_LT(run.peakKB, peakMemoryLimitKB) << "peak memory in KB";
}

} // namespace

// valdrune-pack create on what it must refuse: files it cannot or must not read, and places it
// must not write. Each refusal is one line naming the file, status 1, OUT left as it was and
// nothing left behind; a success replaces OUT whole.

#include "support/ChildProcess.h"
#include "support/PackBytes.h"

#include "data/AssetLimits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

using namespace packtest;

namespace {

// What the tool may hold at its peak while refusing: far below the files it must not read. The
// sanitizers' shadow memory comes on top.
#if defined(__SANITIZE_ADDRESS__)
constexpr long refusalPeakKilobytes = 512 * 1024;
#else
constexpr long refusalPeakKilobytes = 64 * 1024;
#endif

namespace fs = std::filesystem;

const std::string goodPack = pack(entry("font.png", "an older pack"));

using ToolRun = support::ChildRun;

// Runs valdrune-pack create OUT DIR; fileSizeLimit, when not 0, makes every write past that many
// bytes fail as on a full disk.
ToolRun create(const TempFolder&, const std::string& out, const std::string& in,
               rlim_t fileSizeLimit = 0) {
    return support::runChild(VALDRUNE_BUILD_DIR "/valdrune-pack", {"create", out, in}, "",
                             long(fileSizeLimit));
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& item : fs::directory_iterator(folder, ignored))
        names.insert(item.path().filename().string());
    return names;
}

// --- refusals -----------------------------------------------------------------------------------

struct RefusalCase {
    const char* label;
    void (*make)(const TempFolder& folder); // fills in/, beside out.pak holding goodPack
    const char* out;                        // relative to the folder
    const char* error;                      // part of the one line
    rlim_t fileSizeLimit;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.label;
}

void unreadableFile(const TempFolder& folder) {
    // A regular file to stat, whose every read fails.
    fs::create_symlink("/proc/self/mem", folder.path / "in" / "mem.json");
}
void fifoInTheFolder(const TempFolder& folder) {
    mkfifo((folder / "in/hit.wav").c_str(), 0600);
}
void linkToNothing(const TempFolder& folder) {
    fs::create_symlink(folder.path / "gone.json", folder.path / "in" / "gone.json");
}
void sparseDungeon(const TempFolder& folder) {
    folder.write("in/dungeon.json", "{");
    fs::resize_file(folder.path / "in" / "dungeon.json", std::uintmax_t(3) << 30);
}
void pictureOverItsCap(const TempFolder& folder) {
    folder.write("in/sprites.png",
                 std::string(static_cast<std::size_t>(pictureEntryLimit) + 1, 'p'));
}
void emptyFolderAsOut(const TempFolder& folder) {
    fs::create_directories(folder.path / "out-folder");
}
void deviceAsOut(const TempFolder& folder) {
    // A null device of our own where we may make one, else a link to the system's: a tool that
    // removes what it fails on must not get the real /dev/null.
    const std::string device = folder / "device";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        fs::create_symlink("/dev/null", device);
}
void largeSound(const TempFolder& folder) {
    folder.write("in/hit.wav", std::string(200000, 's'));
}
void nothingMore(const TempFolder&) {}
void linkToAnInput(const TempFolder& folder) {
    fs::create_symlink(folder.path / "in" / "notes.txt", folder.path / "link.pak");
}
void hardLinkToAnInput(const TempFolder& folder) {
    fs::create_hard_link(folder.path / "in" / "notes.txt", folder.path / "hard.pak");
}

const RefusalCase refusalCases[] = {
    {"UnreadableFile", unreadableFile, "out.pak", "in/mem.json: Input/output error", 0},
    {"FifoInTheFolder", fifoInTheFolder, "out.pak", "hit.wav is not a regular file", 0},
    {"LinkToNothingInTheFolder", linkToNothing, "out.pak", "gone.json is not a regular file", 0},
    {"SparseFilePastItsCap", sparseDungeon, "out.pak", "dungeon.json is too large", 0},
    {"PicturePastItsCap", pictureOverItsCap, "out.pak", "sprites.png is too large", 0},
    // Past the file-size limit the tool is not killed by SIGXFSZ but says why.
    {"PastTheFileSizeLimit", largeSound, "out.pak", "write failed (File too large) on", 100000},
    {"OutIsAnInput", nothingMore, "in/notes.txt", "is one of the files to pack", 0},
    {"OutLinksToAnInput", linkToAnInput, "link.pak", "is one of the files to pack", 0},
    {"OutIsAHardLinkToAnInput", hardLinkToAnInput, "hard.pak", "is one of the files to pack", 0},
    {"OutIsAnEmptyFolder", emptyFolderAsOut, "out-folder", "exists and is not a regular file", 0},
    {"OutIsADevice", deviceAsOut, "device", "device exists and is not a regular file", 0},
    {"OutInAMissingFolder", nothingMore, "missing/out.pak", "cannot create a file beside", 0},
};

class PackCreateRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PackCreateRefusal, NamesTheFaultAndLeavesOutAsItWas) {
    const RefusalCase& c = GetParam();
    TempFolder folder;
    folder.write("in/notes.txt", "a file that packs");
    folder.write("out.pak", goodPack);
    c.make(folder);
    const std::string out = folder / c.out;
    const fs::path outFolder = fs::path(out).parent_path();
    const std::set<std::string> before = namesIn(outFolder);
    struct stat outBefore = {};
    const bool outExisted = ::lstat(out.c_str(), &outBefore) == 0;

    const ToolRun run = create(folder, out, folder / "in", c.fileSizeLimit);

    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    EXPECT_LT(run.peakKilobytes, refusalPeakKilobytes)
        << "the tool read what it should have refused";
    EXPECT_EQ(namesIn(outFolder), before) << "something was left beside OUT, or removed";
    struct stat outAfter = {};
    ASSERT_EQ(::lstat(out.c_str(), &outAfter) == 0, outExisted);
    if (outExisted) {
        EXPECT_EQ(outAfter.st_mode, outBefore.st_mode);
        EXPECT_EQ(outAfter.st_ino, outBefore.st_ino);
    }
    EXPECT_EQ(readFile(folder / "out.pak"), goodPack);
    EXPECT_EQ(readFile(folder / "in/notes.txt"), "a file that packs");
}

INSTANTIATE_TEST_SUITE_P(Cases, PackCreateRefusal, ::testing::ValuesIn(refusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.label);
                         });

// --- successes ----------------------------------------------------------------------------------

TEST(PackCreate, ReplacesAnExistingPackWholeAndLeavesNothingBeside) {
    TempFolder folder;
    folder.write("in/notes.txt", "new");
    folder.write("out.pak", goodPack);
    const std::set<std::string> before = namesIn(folder.path);

    const ToolRun run = create(folder, folder / "out.pak", folder / "in");

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(folder / "out.pak"), pack(compressedEntry("notes.txt", "new")));
    EXPECT_EQ(namesIn(folder.path), before);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(folder.path / "out.pak").permissions(),
              static_cast<fs::perms>(0666 & ~mask))
        << "the pack is as readable as a file made in its place";
}

TEST(PackCreate, WritesThroughALinkToThePack) {
    TempFolder folder;
    folder.write("in/notes.txt", "new");
    folder.write("real.pak", goodPack);
    fs::create_symlink("real.pak", folder.path / "out.pak");

    const ToolRun run = create(folder, folder / "out.pak", folder / "in");

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(folder.path / "out.pak"));
    EXPECT_EQ(readFile(folder / "real.pak"), pack(compressedEntry("notes.txt", "new")));
}

// A replaced pack keeps its mode, whoever may read it.
class PackCreateMode : public ::testing::TestWithParam<mode_t> {};

TEST_P(PackCreateMode, ReplacedPackKeepsItsMode) {
    TempFolder folder;
    folder.write("in/notes.txt", "new");
    folder.write("out.pak", goodPack);
    ASSERT_EQ(::chmod((folder / "out.pak").c_str(), GetParam()), 0);

    const ToolRun run = create(folder, folder / "out.pak", folder / "in");

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(folder / "out.pak"), pack(compressedEntry("notes.txt", "new")));
    struct stat after = {};
    ASSERT_EQ(::stat((folder / "out.pak").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, PackCreateMode, ::testing::Values(0600, 0444, 0640, 0755),
                         [](const ::testing::TestParamInfo<mode_t>& info) {
                             char octal[8];
                             std::snprintf(octal, sizeof octal, "Mode%03o", info.param);
                             return std::string(octal);
                         });

} // namespace

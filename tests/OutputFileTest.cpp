// Writing a file whole or not at all: what is replaced, what is kept, and that nothing is left
// behind on a failure.

#include "support/TempFolder.h"

#include "data/OutputFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using support::readFile;
using support::TempFolder;

namespace {

int filesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

mode_t modeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(OutputFile, NewFileHoldsTheBytesAndNothingElseRemains) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(writeWholeFile(folder / "out.txt", "hello", error)) << error;
    EXPECT_EQ(readFile(folder / "out.txt"), "hello");
    EXPECT_EQ(filesIn(folder.path), 1);
}

TEST(OutputFile, ReplacesAFileKeepingItsModeAndALinkStays) {
    TempFolder folder;
    folder.write("real.txt", "old");
    ::chmod((folder / "real.txt").c_str(), 0600);
    fs::create_symlink(folder / "real.txt", folder / "link.txt");
    std::string error;
    ASSERT_TRUE(writeWholeFile(folder / "link.txt", "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(readFile(folder / "real.txt"), "new");
    EXPECT_EQ(modeOf(folder / "real.txt"), 0600u);
    EXPECT_EQ(filesIn(folder.path), 2);
}

TEST(OutputFile, UncommittedOrRefusedLeavesTheTargetAsItWas) {
    TempFolder folder;
    folder.write("kept.txt", "old");
    {
        OutputFile file;
        std::string error;
        ASSERT_TRUE(file.open(folder / "kept.txt", error)) << error;
        ASSERT_TRUE(file.write("half", error)) << error;
    }
    EXPECT_EQ(readFile(folder / "kept.txt"), "old");
    EXPECT_EQ(filesIn(folder.path), 1);

    fs::create_directory(folder / "dir");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    for (const char* notAFile : {"dir", "fifo"}) {
        std::string error;
        EXPECT_FALSE(writeWholeFile(folder / notAFile, "x", error)) << notAFile;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_EQ(filesIn(folder.path), 3);
}

// Replacing a private file, the bytes on their way are as private: the temporary is the user's
// alone from its creation, and only the commit gives the file its mode.
TEST(OutputFile, TheTemporaryIsPrivateUntilTheCommit) {
    TempFolder folder;
    const std::string secret = folder / "secret.pak";
    std::string error;
    ASSERT_TRUE(writeWholeFile(secret, "old", error)) << error;
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const mode_t mask = ::umask(022);
    for (const std::string& target : {secret, folder / "new.pak"}) {
        OutputFile file;
        ASSERT_TRUE(file.open(target, error)) << error;
        EXPECT_EQ(modeOf(file.temporaryPath()), 0600u) << target;
        ASSERT_TRUE(file.write("new", error) && file.commit(error)) << error;
    }
    ::umask(mask);
    EXPECT_EQ(modeOf(secret), 0600u);
    EXPECT_EQ(modeOf(folder / "new.pak"), 0644u);
}

// In a sticky folder open to everyone, a link is followed only when it is the user's or the
// folder owner's, as the kernel follows them there: another user's link would lead the write to
// any file the user may write.
TEST(OutputFile, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user needs root to make";
    TempFolder folder;
    const fs::path shared = folder.path / "shared";
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string victim = folder / "private.txt";
    folder.write("private.txt", "mine");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    fs::create_symlink(victim, shared / "planted");
    fs::create_symlink(victim, shared / "own");
    ASSERT_EQ(::lchown((shared / "planted").c_str(), 65534, 65534), 0);
    std::string error;
    EXPECT_FALSE(writeWholeFile((shared / "planted").string(), "replaced", error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    EXPECT_EQ(readFile(victim), "mine");
    EXPECT_EQ(filesIn(shared), 2);
    // The user's own link there is followed as ever.
    EXPECT_TRUE(writeWholeFile((shared / "own").string(), "mine, rewritten", error)) << error;
    EXPECT_EQ(readFile(victim), "mine, rewritten");
}

TEST(OutputFile, SameFileSeesThroughLinksAndOtherNames) {
    TempFolder folder;
    folder.write("a.txt", "a");
    folder.write("b.txt", "b");
    fs::create_symlink(folder / "a.txt", folder / "to-a");
    EXPECT_TRUE(isSameFile(folder / "a.txt", folder / "to-a"));
    EXPECT_TRUE(isSameFile(folder / "a.txt", (folder.path / "." / "a.txt").string()));
    EXPECT_FALSE(isSameFile(folder / "a.txt", folder / "b.txt"));
    EXPECT_FALSE(isSameFile(folder / "a.txt", folder / "missing"));
}

TEST(OutputFile, PastTheFileSizeLimitIsAnErrorNotASignal) {
    reportFileSizeLimitAsError();
    TempFolder folder;
    folder.write("kept.txt", "old");
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = writeWholeFile(folder / "kept.txt", std::string(4096, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(readFile(folder / "kept.txt"), "old");
    EXPECT_EQ(filesIn(folder.path), 1);
}

} // namespace

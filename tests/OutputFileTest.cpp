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

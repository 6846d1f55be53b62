// The sound module as another user could plant it: in a lib/ folder made beside a build, writable
// by others, owned by someone else, or a FIFO in its place. None may be loaded, and none may hold
// the game.

#include "app/SoundModule.h"
#include "app/SoundOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string builtModule = std::string(VALDRUNE_BUILD_DIR) + "/" + soundModuleFileName;

// A build two folders below a folder anybody may write: the install's relative way to its library
// folder would lead into a lib/ folder right inside that one.
TEST(HostileModule, OnlyTheInstalledGameLooksInTheLibraryFolder) {
    EXPECT_EQ(soundModulePlacesFor("/tmp/a/build/"),
              std::vector<std::string>{"/tmp/a/build/" + std::string(soundModuleFileName)});
    EXPECT_EQ(soundModulePlacesFor("relative/").size(), 0u);
    const std::vector<std::string> installed = soundModulePlacesFor("/usr/libexec/valdrune/");
    ASSERT_EQ(installed.size(), 2u);
    EXPECT_EQ(installed[1].rfind("/usr/libexec/valdrune/../", 0), 0u) << installed[1];
}

struct PlantedCase {
    const char* name;
    mode_t fileMode;
    mode_t folderMode;
    uid_t owner; // 0: the user running the test
    bool trusted;
};

void PrintTo(const PlantedCase& c, std::ostream* os) {
    *os << c.name;
}

class PlantedModule : public ::testing::TestWithParam<PlantedCase> {};

// A copy of the real module, only its mode, its folder's mode or its owner changed.
TEST_P(PlantedModule, IsOpenedOnlyWhenNobodyElseCouldHavePutItThere) {
    const PlantedCase& c = GetParam();
    if (c.owner != 0 && geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    support::TempFolder temp;
    const fs::path folder = temp.path / "lib";
    fs::create_directories(folder);
    const fs::path module = folder / soundModuleFileName;
    fs::copy_file(builtModule, module);
    ASSERT_EQ(chmod(module.c_str(), c.fileMode), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    if (c.owner != 0) {
        ASSERT_EQ(chown(module.c_str(), c.owner, c.owner), 0);
    }
    const int descriptor = openTrustedModule(module.string());
    EXPECT_EQ(descriptor >= 0, c.trusted);
    if (descriptor >= 0)
        close(descriptor);
    if (!c.trusted) {
        EXPECT_EQ(loadSoundOutput({module.string()}), nullptr);
    }
    chmod(folder.c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedModule,
    ::testing::Values(PlantedCase{"Private", 0755, 0755, 0, true},
                      PlantedCase{"InAStickyFolder", 0755, 01777, 0, true},
                      PlantedCase{"WritableByOthers", 0757, 0755, 0, false},
                      PlantedCase{"WritableByItsGroup", 0775, 0755, 0, false},
                      PlantedCase{"InAFolderOthersMayWrite", 0755, 0777, 0, false},
                      PlantedCase{"OwnedByAnotherUser", 0755, 0755, 65534, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A FIFO at the module's place: the game would wait in the loader for a writer that never comes.
// Tried in a child process, which is given five seconds.
TEST(HostileModule, AFifoInItsPlaceIsRefusedAtOnce) {
    support::TempFolder temp;
    const std::string fifo = temp / soundModuleFileName;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(5);
        _exit(loadSoundOutput({fifo}) == nullptr ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace

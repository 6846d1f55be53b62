// The real game binary run on broken data: it must say "Failed to initialize the game" and end
// with status 1, not hang, crash or start anyway. Each case builds data.pak (from the files the
// build packed) and a data/ folder in a fresh working directory; the ones whose damage only shows
// when a game starts press Return on "Start Game".

#include "../PackTestSupport.h"

#include "data/PackFormat.h"
#include "data/PackWriter.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using packtest::TempFolder;

const char* const failureOutput = "Failed to initialize the game\n";
constexpr auto failureDeadline = std::chrono::seconds(5);

// One file of the game's data as the build packs it.
struct Entry {
    std::string name;
    std::string bytes;
};
using Entries = std::vector<Entry>;

// The files the build packed into data.pak. dungeon.json goes last so that damage to its header
// only shows when a game starts: every earlier name is found before the scan reaches it.
Entries shippedEntries() {
    Entries entries;
    for (const auto& file : fs::directory_iterator(VALDRUNE_BUILD_DIR "/assets-out"))
        if (file.is_regular_file())
            entries.push_back(
                {file.path().filename().string(), packtest::readFile(file.path().string())});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return (a.name == "dungeon.json") != (b.name == "dungeon.json") ? b.name == "dungeon.json"
                                                                        : a.name < b.name;
    });
    return entries;
}

Entry& find(Entries& entries, const std::string& name) {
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

// The pack the way the packer writes it: pictures and sounds stored, the rest compressed.
std::string packOf(const Entries& entries) {
    std::string body;
    for (const Entry& entry : entries)
        body += packStoresUncompressed(entry.name) || entry.bytes.empty()
                    ? packtest::entry(entry.name, entry.bytes)
                    : packtest::compressedEntry(entry.name, entry.bytes);
    return packtest::pack(body);
}

// The offset of the header of name in a well-formed pack, or npos.
std::size_t headerOffset(const std::string& pack, const std::string& name) {
    std::size_t at = sizeof packSignature;
    while (at + packHeaderSize <= pack.size()) {
        const PackEntryHeader header =
            decodeHeader(reinterpret_cast<const unsigned char*>(pack.data() + at));
        if (header.nameHash == hashName(name))
            return at;
        at += packHeaderSize + static_cast<std::size_t>(header.storedSize);
    }
    ADD_FAILURE() << "no header for " << name;
    return std::string::npos;
}

// The pack with one header's sizes replaced.
std::string withSizes(std::string pack, const std::string& name, std::int64_t stored,
                      std::int64_t unpacked) {
    const std::size_t at = headerOffset(pack, name);
    if (at != std::string::npos)
        pack.replace(at, packHeaderSize, packtest::header(hashName(name), stored, unpacked));
    return pack;
}

PackEntryHeader headerOf(const std::string& pack, const std::string& name) {
    const std::size_t at = headerOffset(pack, name);
    return at == std::string::npos
               ? PackEntryHeader{}
               : decodeHeader(reinterpret_cast<const unsigned char*>(pack.data() + at));
}

// The pack with the byte at offset within name's entry bytes inverted.
std::string withFlippedByte(std::string pack, const std::string& name, std::int64_t offset) {
    const std::size_t at = headerOffset(pack, name);
    if (at != std::string::npos)
        pack[at + packHeaderSize + static_cast<std::size_t>(offset)] ^= 0xFF;
    return pack;
}

std::string noise(std::size_t length) {
    std::mt19937 random(7);
    std::string bytes(length, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

void writeFolder(const TempFolder& folder, const Entries& entries) {
    for (const Entry& entry : entries)
        folder.write("data/" + entry.name, entry.bytes);
}

// Broken data.pak files.

void truncatedPack(const TempFolder& folder) {
    const std::string pack = packOf(shippedEntries());
    folder.write("data.pak", pack.substr(0, pack.size() / 2));
}
void emptyPack(const TempFolder& folder) {
    folder.write("data.pak", "");
}
void badSignature(const TempFolder& folder) {
    std::string pack = packOf(shippedEntries());
    pack[3] = '+';
    folder.write("data.pak", pack);
}
void negativeStoredSize(const TempFolder& folder) {
    folder.write("data.pak", withSizes(packOf(shippedEntries()), "font.png", -24, 0));
}
void oversizedStoredSize(const TempFolder& folder) {
    folder.write("data.pak",
                 withSizes(packOf(shippedEntries()), "valdrune.png", std::int64_t(1) << 40, 0));
}
void truncatedPicture(const TempFolder& folder) {
    Entries entries = shippedEntries();
    std::string& png = find(entries, "font.png").bytes;
    png.resize(png.size() / 2);
    folder.write("data.pak", packOf(entries));
}
void garbageSound(const TempFolder& folder) {
    Entries entries = shippedEntries();
    std::string& wav = find(entries, "hit.wav").bytes;
    wav = noise(wav.size());
    folder.write("data.pak", packOf(entries));
}
void missingSound(const TempFolder& folder) {
    folder.write("data.pak", packOf(without(shippedEntries(), "take.wav")));
}

// Damage to dungeon.json or the sprite sheet, read only when a game starts.

void oversizedUnpackedDungeon(const TempFolder& folder) {
    const std::string pack = packOf(shippedEntries());
    const PackEntryHeader header = headerOf(pack, "dungeon.json");
    folder.write("data.pak",
                 withSizes(pack, "dungeon.json", header.storedSize, std::int64_t(1) << 40));
}
void negativeUnpackedDungeon(const TempFolder& folder) {
    const std::string pack = packOf(shippedEntries());
    const PackEntryHeader header = headerOf(pack, "dungeon.json");
    folder.write("data.pak", withSizes(pack, "dungeon.json", header.storedSize, -77));
}
void damagedDeflateData(const TempFolder& folder) {
    const std::string pack = packOf(shippedEntries());
    const PackEntryHeader header = headerOf(pack, "dungeon.json");
    folder.write("data.pak", withFlippedByte(pack, "dungeon.json", header.storedSize / 2));
}
void damagedAdlerTrailer(const TempFolder& folder) {
    const std::string pack = packOf(shippedEntries());
    const PackEntryHeader header = headerOf(pack, "dungeon.json");
    folder.write("data.pak", withFlippedByte(pack, "dungeon.json", header.storedSize - 1));
}
void truncatedSpriteSheet(const TempFolder& folder) {
    Entries entries = shippedEntries();
    std::string& png = find(entries, "sprites.png").bytes;
    png.resize(png.size() / 2);
    folder.write("data.pak", packOf(entries));
}
void missingDungeon(const TempFolder& folder) {
    folder.write("data.pak", packOf(without(shippedEntries(), "dungeon.json")));
}

// Broken data/ folders.

void folderWithDirectoryForFont(const TempFolder& folder) {
    writeFolder(folder, without(shippedEntries(), "font.png"));
    fs::create_directories(folder.path / "data" / "font.png");
}
void folderWithEmptyDungeon(const TempFolder& folder) {
    writeFolder(folder, without(shippedEntries(), "dungeon.json"));
    folder.write("data/dungeon.json", "");
}

// The pack without dungeon.json, and data/dungeon.json holding text.
void dungeonFromFolder(const TempFolder& folder, const std::string& text) {
    folder.write("data.pak", packOf(without(shippedEntries(), "dungeon.json")));
    folder.write("data/dungeon.json", text);
}

// The controls: whole data, and the shipped dungeon taken from the folder, start a game.
void intactPack(const TempFolder& folder) {
    folder.write("data.pak", packOf(shippedEntries()));
}
void intactDungeonInFolder(const TempFolder& folder) {
    Entries entries = shippedEntries();
    dungeonFromFolder(folder, find(entries, "dungeon.json").bytes);
}

// When the damage shows: at start-up (no window ever opens), when "Start Game" is chosen, or
// never (the controls, which must still be running after a game started).
enum class Shows { AtStart, AtGameStart, Never };

struct HostileCase {
    const char* name;
    void (*make)(const TempFolder& folder);
    const char* dungeon; // when make is null: the text of data/dungeon.json beside the pack
    Shows shows;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// The game started in its own working directory, its standard output going to a file there.
class GameProcess {
  public:
    explicit GameProcess(const TempFolder& folder) : output(folder / "stdout.txt") {
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.path.c_str()) != 0 || !std::freopen(output.c_str(), "w", stdout))
                _exit(127);
            execl(VALDRUNE_BUILD_DIR "/valdrune", "valdrune", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~GameProcess() {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }

    // Waits until the game ends or the deadline passes; true when it ended.
    bool waitForExit(Clock::time_point deadline) {
        while (!exited) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid)
                exited = true;
            else if (Clock::now() >= deadline)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Waits until the game's window is on the display; false when the game ended first or the
    // window never came.
    bool waitForWindow() {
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

    std::string printed() const { return packtest::readFile(output); }

    pid_t pid = -1;
    int status = 0;
    bool exited = false;
    std::string output;
};

// Holds Return from the menu's first steps until released: polled input only counts while an
// update runs, and a loaded machine can leave the first frames long apart.
class HeldReturn {
  public:
    HeldReturn() { held = std::system("xdotool keydown Return") == 0; }
    ~HeldReturn() {
        if (held && std::system("xdotool keyup Return") != 0)
            ADD_FAILURE() << "could not release Return";
    }
    bool held = false;
};

class HostileData : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileData, EndsWithTheFailureMessageAndStatusOne) {
    const HostileCase& c = GetParam();
    TempFolder folder;
    if (c.make)
        c.make(folder);
    else
        dungeonFromFolder(folder, c.dungeon);
    ASSERT_FALSE(HasFailure()) << "could not build the case";

    GameProcess game(folder);
    ASSERT_GT(game.pid, 0);
    std::unique_ptr<HeldReturn> fire;
    if (c.shows != Shows::AtStart) {
        ASSERT_TRUE(game.waitForWindow())
            << "the game should reach its menu; it printed \"" << game.printed() << "\"";
        // The menu ignores keys held since before it showed, so the press comes after a few steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        fire = std::make_unique<HeldReturn>();
        ASSERT_TRUE(fire->held) << "xdotool could not press Return";
    }
    if (c.shows == Shows::Never) {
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

const HostileCase cases[] = {
    {"IntactPack", intactPack, nullptr, Shows::Never},
    {"IntactDungeonInFolder", intactDungeonInFolder, nullptr, Shows::Never},

    {"TruncatedPack", truncatedPack, nullptr, Shows::AtStart},
    {"EmptyPack", emptyPack, nullptr, Shows::AtStart},
    {"BadSignature", badSignature, nullptr, Shows::AtStart},
    {"NegativeStoredSize", negativeStoredSize, nullptr, Shows::AtStart},
    {"OversizedStoredSize", oversizedStoredSize, nullptr, Shows::AtStart},
    {"TruncatedPicture", truncatedPicture, nullptr, Shows::AtStart},
    {"GarbageSound", garbageSound, nullptr, Shows::AtStart},
    {"MissingSound", missingSound, nullptr, Shows::AtStart},
    {"FolderWithDirectoryForFont", folderWithDirectoryForFont, nullptr, Shows::AtStart},

    {"OversizedUnpackedDungeon", oversizedUnpackedDungeon, nullptr, Shows::AtGameStart},
    {"NegativeUnpackedDungeon", negativeUnpackedDungeon, nullptr, Shows::AtGameStart},
    {"DamagedDeflateData", damagedDeflateData, nullptr, Shows::AtGameStart},
    {"DamagedAdlerTrailer", damagedAdlerTrailer, nullptr, Shows::AtGameStart},
    {"TruncatedSpriteSheet", truncatedSpriteSheet, nullptr, Shows::AtGameStart},
    {"MissingDungeon", missingDungeon, nullptr, Shows::AtGameStart},
    {"FolderWithEmptyDungeon", folderWithEmptyDungeon, nullptr, Shows::AtGameStart},

    // Every refusal of the dungeon loader.
    {"DungeonNotJson", nullptr, R"({"rooms": [{"w": 2)", Shows::AtGameStart},
    {"DungeonNotAnObject", nullptr, "[1, 2]", Shows::AtGameStart},
    {"DungeonWithoutRooms", nullptr, R"({"room": []})", Shows::AtGameStart},
    {"DungeonRoomsNotArray", nullptr, R"({"rooms": {"w": 2}})", Shows::AtGameStart},
    {"DungeonNoRooms", nullptr, R"({"rooms": []})", Shows::AtGameStart},
    {"DungeonRoomNotObject", nullptr, R"({"rooms": [7]})", Shows::AtGameStart},
    {"DungeonCellOffGrid", nullptr,
     R"({"rooms": [{"w": 2, "h": 2, "objects": [{"x": 7, "y": 0}]}]})", Shows::AtGameStart},
    {"DungeonTargetOffGrid", nullptr,
     R"({"rooms": [{"links": [{"x": 0, "y": 0, "target": {"room": 0, "x": 0, "y": -1}}]}]})",
     Shows::AtGameStart},
    {"DungeonLinkToMissingRoom", nullptr,
     R"({"rooms": [{"w": 2, "h": 2, "links": [{"x": 1, "y": 0, "target": {"room": 1}}]}]})",
     Shows::AtGameStart},
    {"DungeonDataTooShort", nullptr, R"({"rooms": [{"w": 3, "h": 2, "data": [1, 1, 1, 1, 1]}]})",
     Shows::AtGameStart},
    {"DungeonEnemyFacingOutOfRange", nullptr,
     R"({"rooms": [{"w": 3, "h": 3, "enemies": [{"x": 1, "y": 1, "type": 0, "dir": 4}]}]})",
     Shows::AtGameStart},
    {"DungeonNumberAsString", nullptr, R"({"rooms": [{"w": "3", "h": 3}]})", Shows::AtGameStart},
    {"DungeonObjectsNotArray", nullptr, R"({"rooms": [{"w": 3, "h": 3, "objects": {"x": 1}}]})",
     Shows::AtGameStart},
    {"DungeonMessageNotString", nullptr, R"({"rooms": [{"w": 3, "h": 3, "message": [1]}]})",
     Shows::AtGameStart},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileData, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

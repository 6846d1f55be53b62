// The real game binary on hostile dungeons: zlib bombs, files past the loader's limits, text after
// the document and values of the wrong type. Each must end with "Failed to initialize the game"
// and status 1 when a game starts, within seconds and a few hundred MB, or play on when it is
// sound. The big inputs are made here, at test time.

#include "HostileFixture.h"
#include "support/PackBytes.h"

#include "data/PackFormat.h"
#include "dungeon/DungeonLimits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using packtest::TempFolder;

const char* const failureOutput = "Failed to initialize the game\n";
constexpr auto failureDeadline = std::chrono::seconds(5);
// The game with its window, fonts and the software renderer stays well below this.
constexpr long peakMemoryLimitKb = 300 * 1024;

// The files the build packed, without dungeon.json.
std::string packedAssets() {
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(VALDRUNE_BUILD_DIR "/assets-out"))
        if (file.is_regular_file() && file.path().filename() != "dungeon.json")
            files.push_back(file.path());
    std::sort(files.begin(), files.end());
    std::string entries;
    for (const fs::path& file : files)
        entries += packtest::entry(file.filename().string(), packtest::readFile(file.string()));
    return entries;
}

std::string shippedDungeon() {
    return packtest::readFile(VALDRUNE_SOURCE_DIR "/assets/dungeon.json");
}

// A zlib stream of head, then unit repeated count times, then tail, deflated piece by piece so
// that the unpacked text never exists in memory here.
std::string deflatedRepeat(const std::string& head, const std::string& unit, std::size_t count,
                           const std::string& tail) {
    z_stream deflater = {};
    if (deflateInit(&deflater, 9) != Z_OK)
        return "";
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    const auto feed = [&](const std::string& bytes, int flush) {
        deflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        deflater.avail_in = static_cast<uInt>(bytes.size());
        do {
            deflater.next_out = buffer.data();
            deflater.avail_out = static_cast<uInt>(buffer.size());
            deflate(&deflater, flush);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - deflater.avail_out);
        } while (deflater.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    std::string block;
    while (block.size() < (1 << 20))
        block += unit;
    const std::size_t perBlock = block.size() / unit.size();
    for (std::size_t done = 0; done < count; done += perBlock)
        feed(block.substr(0, std::min(perBlock, count - done) * unit.size()), Z_NO_FLUSH);
    feed(tail, Z_FINISH);
    deflateEnd(&deflater);
    return out;
}

std::size_t repeatedSize(const std::string& head, const std::string& unit, std::size_t count,
                         const std::string& tail) {
    return head.size() + unit.size() * count + tail.size();
}

// The pack with dungeon.json as the given zlib stream, declared to unpack to unpacked bytes.
void packWithCompressedDungeon(const TempFolder& folder, const std::string& stream,
                               std::size_t unpacked) {
    folder.write("data.pak", packtest::pack(packedAssets() +
                                            packtest::entry("dungeon.json", stream,
                                                            static_cast<std::int64_t>(unpacked))));
}

// The pack without dungeon.json, and data/dungeon.json holding text.
void dungeonInFolder(const TempFolder& folder, const std::string& text) {
    folder.write("data.pak", packtest::pack(packedAssets()));
    folder.write("data/dungeon.json", text);
}

// A message of 64 million characters: 64 KB packed.
void messageBomb(const TempFolder& folder) {
    const std::string head = R"({"rooms": [{"w": 3, "h": 3, "message": ")";
    const std::string tail = R"("}]})";
    const std::size_t count = std::size_t(64) << 20;
    packWithCompressedDungeon(folder, deflatedRepeat(head, "a", count, tail),
                              repeatedSize(head, "a", count, tail));
}

// Five million empty rooms: 15 MB of text, 15 KB packed.
void roomBomb(const TempFolder& folder) {
    const std::string head = R"({"rooms": [{})";
    const std::size_t count = 5u * 1000u * 1000u;
    packWithCompressedDungeon(folder, deflatedRepeat(head, ",{}", count, "]}"),
                              repeatedSize(head, ",{}", count, "]}"));
}

// The shipped dungeon followed by 8 MB of whitespace: refused by its size before it is read.
void whitespaceBomb(const TempFolder& folder) {
    const std::string dungeon = shippedDungeon();
    const std::size_t count = std::size_t(8) << 20;
    packWithCompressedDungeon(folder, deflatedRepeat(dungeon, " ", count, ""),
                              repeatedSize(dungeon, " ", count, ""));
}

// A sparse data/dungeon.json of 64 GB: nothing to read, everything to allocate.
void sparseDungeonInFolder(const TempFolder& folder) {
    dungeonInFolder(folder, "");
    const std::string path = folder / "data/dungeon.json";
    const int file = open(path.c_str(), O_WRONLY);
    const bool grown = file >= 0 && ftruncate(file, off_t(64) << 30) == 0;
    if (file >= 0)
        close(file);
    if (!grown)
        ADD_FAILURE() << "could not make a sparse file at " << path;
}

// Just under the size limit, but more rooms than a dungeon may hold.
void tooManyRooms(const TempFolder& folder) {
    std::string text = R"({"rooms": [{})";
    while (text.size() + 5 < dungeonSizeLimit)
        text += ",{}";
    dungeonInFolder(folder, text + "]}");
}

void messageTooLong(const TempFolder& folder) {
    dungeonInFolder(folder, R"({"rooms": [{"w": 3, "h": 3, "message": ")" +
                                std::string(100000, 'a') + R"("}]})");
}

// The shipped dungeon's zlib stream with bytes after its end, counted in the stored size.
void junkAfterTheStream(const TempFolder& folder) {
    const std::string dungeon = shippedDungeon();
    packWithCompressedDungeon(folder, packtest::deflated(dungeon) + "junk", dungeon.size());
}

void byteOrderMark(const TempFolder& folder) {
    dungeonInFolder(folder, "\xEF\xBB\xBF" + shippedDungeon());
}

void secondDocument(const TempFolder& folder) {
    dungeonInFolder(folder, shippedDungeon() + R"({"rooms": [{}]})");
}

void unterminatedComment(const TempFolder& folder) {
    dungeonInFolder(folder, shippedDungeon() + "/* the end");
}

void numberAsMessage(const TempFolder& folder) {
    dungeonInFolder(folder, R"({"rooms": [{"w": 3, "h": 3, "message": 12345}]})");
}

void trueAsWidth(const TempFolder& folder) {
    dungeonInFolder(folder, R"({"rooms": [{"w": true, "h": 3}]})");
}

void fractionAsHeight(const TempFolder& folder) {
    dungeonInFolder(folder, R"({"rooms": [{"w": 3, "h": 3.99}]})");
}

struct DungeonCase {
    const char* name;
    void (*make)(const TempFolder& folder);
    bool sound; // true: the game plays on
};

void PrintTo(const DungeonCase& c, std::ostream* os) {
    *os << c.name;
}

using GameRun = hostile::GameProcess;

// Presses Return (down, a while, up) until the game ends or the deadline passes; true when it
// ended. Pressing again and again makes the case immune to a slow first frame: the menu ignores a
// key held since before it showed.
bool pressReturnUntilExit(GameRun& game, Clock::time_point deadline) {
    while (!game.waitForExit(Clock::now())) {
        if (Clock::now() >= deadline)
            return false;
        if (std::system("xdotool keydown Return") != 0) {
            ADD_FAILURE() << "xdotool could not press Return";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        if (std::system("xdotool keyup Return") != 0)
            ADD_FAILURE() << "could not release Return";
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }
    return true;
}

class HostileDungeon : public ::testing::TestWithParam<DungeonCase> {};

TEST_P(HostileDungeon, RefusedAtGameStartWithinBoundedMemory) {
    const DungeonCase& c = GetParam();
    TempFolder folder;
    c.make(folder);
    ASSERT_FALSE(HasFailure()) << "could not build the case";

    GameRun game(folder);
    ASSERT_GT(game.pid, 0);
    ASSERT_TRUE(game.waitForWindow())
        << "the game should reach its menu; it printed \"" << game.printed() << "\"";
    if (c.sound) {
        EXPECT_FALSE(pressReturnUntilExit(game, Clock::now() + std::chrono::milliseconds(1500)))
            << "a game on a sound dungeon should keep running; it printed \"" << game.printed()
            << "\"";
    } else {
        ASSERT_TRUE(pressReturnUntilExit(game, Clock::now() + failureDeadline))
            << "still running " << failureDeadline.count() << " seconds later";
    }
    game.stop();
    EXPECT_LE(game.peakKilobytes, peakMemoryLimitKb)
        << "peak memory " << game.peakKilobytes / 1024 << " MB";
    if (c.sound)
        return;
    ASSERT_FALSE(WIFSIGNALED(game.status)) << "killed by signal " << WTERMSIG(game.status);
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 1);
    EXPECT_EQ(game.printed(), failureOutput);
}

const DungeonCase cases[] = {
    {"ByteOrderMark", byteOrderMark, true},

    {"MessageBomb", messageBomb, false},
    {"RoomBomb", roomBomb, false},
    {"WhitespaceBomb", whitespaceBomb, false},
    {"SparseDungeonInFolder", sparseDungeonInFolder, false},
    {"TooManyRooms", tooManyRooms, false},
    {"MessageTooLong", messageTooLong, false},
    {"JunkAfterTheStream", junkAfterTheStream, false},
    {"SecondDocument", secondDocument, false},
    {"UnterminatedComment", unterminatedComment, false},
    {"NumberAsMessage", numberAsMessage, false},
    {"TrueAsWidth", trueAsWidth, false},
    {"FractionAsHeight", fractionAsHeight, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, HostileDungeon, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<DungeonCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

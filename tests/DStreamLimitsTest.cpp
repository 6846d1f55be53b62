// The stream's caps on entry sizes, its refusal of a pack path that is no regular file, and the
// index that opens every entry after one walk over the pack.

#include "support/PackBytes.h"

#include "data/AssetLimits.h"
#include "data/DStream.h"
#include "data/PackFormat.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <ostream>
#include <string>
#include <vector>

using namespace packtest;

namespace {

namespace fs = std::filesystem;

// --- entry caps -------------------------------------------------------------------------------

enum class Where { StoredInPack, CompressedInPack, InFolder };

struct LimitCase {
    const char* label;
    const char* name;
    Where where;
    // For a compressed entry this is the unpacked size, so the pack file itself can be far smaller
    // than the cap under test.
    std::int64_t size; // the bytes a whole read delivers
    bool opens;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.label;
}

// The refused sizes lie exactly one byte past a cap, so a comparison that is off by one fails
// either an AtItsCap or a PastItsCap case. The name selects the cap: sprites.png and font.png use
// the picture limit, hit.wav the sound limit, and dungeon.json and notes.txt the remaining one.
const LimitCase limitCases[] = {
    {"PictureAtItsCap", "sprites.png", Where::StoredInPack, pictureEntryLimit, true},
    {"PicturePastItsCap", "sprites.png", Where::StoredInPack, pictureEntryLimit + 1, false},
    {"PictureInFolderPastItsCap", "font.png", Where::InFolder, pictureEntryLimit + 1, false},
    {"SoundAtItsCap", "hit.wav", Where::InFolder, soundEntryLimit, true},
    {"SoundPastItsCap", "hit.wav", Where::StoredInPack, soundEntryLimit + 1, false},
    {"DungeonAtItsCap", "dungeon.json", Where::CompressedInPack, otherEntryLimit, true},
    {"DungeonPastItsCap", "dungeon.json", Where::CompressedInPack, otherEntryLimit + 1, false},
    {"DungeonInFolderAtItsCap", "dungeon.json", Where::InFolder, otherEntryLimit, true},
    {"DungeonInFolderPastItsCap", "dungeon.json", Where::InFolder, otherEntryLimit + 1, false},
    {"OtherNamePastItsCap", "notes.txt", Where::StoredInPack, otherEntryLimit + 1, false},
};

class DStreamLimit : public ::testing::TestWithParam<LimitCase> {
  protected:
    // Declared before stream, whose initializer uses it; members are built in declaration order.
    TempFolder folder;
    // Built before the test body writes a file, so open has to look for the pack and the folder
    // when it is called.
    DStream stream{folder / "data"};
};

TEST_P(DStreamLimit, OpensAnEntryOnlyUpToItsCap) {
    const LimitCase& c = GetParam();
    const std::string bytes(static_cast<std::size_t>(c.size), 'x');
    if (c.where == Where::InFolder)
        folder.write(std::string("data/") + c.name, bytes);
    else
        folder.write("data.pak",
                     pack(c.where == Where::StoredInPack ? entry(c.name, bytes)
                                                         : compressedEntry(c.name, bytes)));
    // A pack entry refused for its size is not replaced by the folder's file.
    if (c.where != Where::InFolder)
        folder.write(std::string("data/") + c.name, "small");

    // The small file in the folder would open, so a false result for a pack case also proves that
    // there was no fallback.
    ASSERT_EQ(stream.open(c.name), c.opens);
    if (c.opens) {
        EXPECT_EQ(stream.getSize(), c.size);
    } else {
        // A read of zero bytes tells a closed stream (-1) from an open one, and it needs no
        // buffer.
        EXPECT_EQ(stream.read(nullptr, 0), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, DStreamLimit, ::testing::ValuesIn(limitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             // The label becomes part of the test name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(info.param.label);
                         });

TEST(DStreamLimits, CompressedEntryStoringMoreThanItsCapCanInflateFromIsRefused) {
    TempFolder folder;
    // compressBound gives zlib's upper bound for the deflated size of otherEntryLimit bytes. One
    // byte more is more than an entry within the cap can need.
    const std::int64_t stored =
        static_cast<std::int64_t>(compressBound(static_cast<uLong>(otherEntryLimit))) + 1;
    // The declared unpacked size of 1000 is well within what dungeon.json may have, so the stored
    // size has to cause the refusal.
    folder.write("data.pak", pack(entry("dungeon.json", std::string(stored, 'x'), 1000)));
    DStream stream(folder / "data");
    EXPECT_FALSE(stream.open("dungeon.json"));
}

TEST(DStreamLimits, SparseFileOf64GiBInTheFolderIsRefusedWithoutReading) {
    TempFolder folder;
    folder.write("data/dungeon.json", "{\"rooms\": [");
    // Growing the file by resizing writes no data, so the test stays quick where the file system
    // supports sparse files. The cast comes before the shift because 64 << 30 does not fit in an
    // int.
    fs::resize_file(folder.path / "data" / "dungeon.json", std::uintmax_t(64) << 30);
    DStream stream(folder / "data");
    EXPECT_FALSE(stream.open("dungeon.json"));
}

// --- the pack path ----------------------------------------------------------------------------

class DStreamPackPath : public ::testing::Test {
  protected:
    // A good file waits in the folder, so a failed open means that the pack path was refused and
    // not that the name was missing.
    void SetUp() override { folder.write("data/sprites.png", "from the folder"); }

    TempFolder folder;
    DStream stream{folder / "data"};
};

TEST_F(DStreamPackPath, FifoIsRefusedWithoutBlocking) {
    const std::string fifo = folder / "data.pak";
    // Opening a FIFO for reading normally waits for a writer, and this one has none.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The open runs on its own thread so that the test can time it out. std::launch::async is
    // needed: a deferred task would not start until get or wait, and wait_for would not report
    // ready.
    std::future<bool> opened =
        std::async(std::launch::async, [&] { return stream.open("sprites.png"); });
    if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Give the blocked open a writer, so that the test can end and report.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // A nonblocking open for writing fails when no reader is waiting, so writer can be -1. The
        // release must come before FAIL returns, as the future's destructor also waits for the
        // task.
        if (writer >= 0)
            ::close(writer);
        opened.wait();
        FAIL() << "open blocked on a FIFO";
    }
    EXPECT_FALSE(opened.get());
}

TEST_F(DStreamPackPath, FolderOrDeviceIsRefused) {
    fs::create_directories(folder.path / "data.pak");
    EXPECT_FALSE(stream.open("sprites.png"));
    // The path must be free again, since create_symlink throws if something is there. The link is
    // then followed to a device that is no regular file.
    fs::remove(folder.path / "data.pak");
    fs::create_symlink("/dev/zero", folder.path / "data.pak");
    EXPECT_FALSE(stream.open("sprites.png"));
}

TEST_F(DStreamPackPath, LinkToNothingCountsAsNoPack) {
    // The link exists but its target does not, which counts as a missing pack and so allows the
    // folder.
    fs::create_symlink(folder.path / "gone.pak", folder.path / "data.pak");
    ASSERT_TRUE(stream.open("sprites.png"));
    EXPECT_EQ(stream.getSize(), 15);
}

// --- the index --------------------------------------------------------------------------------

// Every name the game opens, each entry holding its own name.
std::string everyKnownEntry() {
    std::string entries;
    // One compressed entry among stored ones makes the walk step over both kinds.
    for (const std::string& name : knownEntryNames())
        entries += name == "dungeon.json" ? compressedEntry(name, name) : entry(name, name);
    return entries;
}

// Reads the entry whole, since a compressed one accepts nothing less. Failures come back as marker
// texts, so a comparison in the caller shows which step failed.
std::string contentOf(DStream& stream, const std::string& name) {
    if (!stream.open(name))
        return "(cannot open)";
    std::string bytes(static_cast<std::size_t>(stream.getSize()), '\0');
    if (stream.read(&bytes[0], stream.getSize()) != stream.getSize())
        return "(cannot read)";
    return bytes;
}

// The names are opened from last to first, so the first open already needs an entry behind 100000
// others. The second round repeats this on the same stream, with the pack unchanged.
TEST(DStreamIndex, OpensEveryNameOfAPackOfManyEntriesInAnyOrder) {
    TempFolder folder;
    std::string entries;
    for (int i = 0; i < 100000; ++i)
        entries += entry("filler", "x");
    folder.write("data.pak", pack(entries + everyKnownEntry() + entry("notes.txt", "other")));
    DStream stream(folder / "data");
    std::vector<std::string> names = knownEntryNames();
    for (int round = 0; round < 2; ++round) {
        for (auto it = names.rbegin(); it != names.rend(); ++it)
            EXPECT_EQ(contentOf(stream, *it), *it);
        EXPECT_EQ(contentOf(stream, "notes.txt"), "other") << "names the game lacks are found too";
    }
}

TEST(DStreamIndex, FaultEndsTheIndexWhereAScanWouldStop) {
    TempFolder folder;
    // The stored size of -4 is the fault. One good entry stands before it and one after it.
    folder.write("data.pak", pack(entry("sprites.png", "sprites") + header(hashName("x"), -4, 0) +
                                  entry("font.png", "font")));
    folder.write("data/font.png", "folder font");
    folder.write("data/title.png", "folder title");
    DStream stream(folder / "data");
    EXPECT_EQ(contentOf(stream, "sprites.png"), "sprites");
    EXPECT_FALSE(stream.open("font.png")) << "past a fault the pack is broken";
    EXPECT_FALSE(stream.open("title.png")) << "and the folder is not tried";
    // The failed opens above must not spoil the entries found before the fault.
    EXPECT_EQ(contentOf(stream, "sprites.png"), "sprites");
}

TEST(DStreamIndex, PartialLastHeaderLeavesTheRestToTheFolder) {
    TempFolder folder;
    // Nine bytes hold the whole hash of font.png but not the whole header. Unlike a negative size,
    // this counts as the end of the pack, so the folder is tried.
    folder.write("data.pak", pack(entry("sprites.png", "sprites") +
                                  header(hashName("font.png"), 4, 0).substr(0, 9)));
    folder.write("data/font.png", "folder font");
    DStream stream(folder / "data");
    EXPECT_EQ(contentOf(stream, "font.png"), "folder font");
    EXPECT_EQ(contentOf(stream, "sprites.png"), "sprites");
}

TEST(DStreamIndex, PackRewrittenBetweenOpensIsIndexedAgain) {
    TempFolder folder;
    folder.write("data.pak", pack(entry("sprites.png", "old")));
    DStream stream(folder / "data");
    EXPECT_EQ(contentOf(stream, "sprites.png"), "old");
    // The new font.png entry moves sprites.png further back, and its content grows from 3 to 5
    // bytes. An index kept from the first open would give the wrong place and length.
    folder.write("data.pak", pack(entry("font.png", "moved") + entry("sprites.png", "newer")));
    EXPECT_EQ(contentOf(stream, "sprites.png"), "newer");
    // Removing the pack must also drop its index, or the folder's file would not be reached.
    fs::remove(folder.path / "data.pak");
    folder.write("data/sprites.png", "folder");
    EXPECT_EQ(contentOf(stream, "sprites.png"), "folder");
}

} // namespace

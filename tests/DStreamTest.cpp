/*
 * Checks how named entries are read from a pack file with a plain folder behind it, starting from
 * the hash that stands for a name in an entry header. Pack bytes are built in memory, written to a
 * temporary folder as data.pak and opened through a stream based at data, so the calls run against
 * real files. The table cases settle which source answers an open, or that it fails. The fixture
 * cases then follow the position, the whole reads of compressed entries and the state a failure
 * leaves. Files may be written after the stream is built, but must be there before the open that
 * should find them.
 */
#include "support/PackBytes.h"

#include "data/DStream.h"
#include "data/PackFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace packtest;

namespace {

// --- hashName ---------------------------------------------------------------------------------

TEST(HashName, WorkedValues) {
    // With no characters the start value comes back unchanged.
    EXPECT_EQ(hashName(""), 5381u);
    // Each character gives hash * 33 + character: 5381 becomes 177670 after 'a', 5863208 after 'b'
    // and 193485963 after 'c', which is 0x0B885C8B.
    EXPECT_EQ(hashName("abc"), 0x0B885C8Bu);
    // A name this long overflows 32 bits, so this value also pins the wrap-around.
    EXPECT_EQ(hashName("dungeon.json"), 0xA03B319Du);
}

// Plain char is unsigned on some platforms. There an unguarded sum would add 233 and give 177806
// instead of 177550, and the name would no longer match its hash in a pack.
TEST(HashName, HighBytesCountAsNegative) {
    // 0xE9 taken as a signed byte is -23: 5381 * 33 - 23.
    EXPECT_EQ(hashName("\xE9"), 5381u * 33u - 23u);
    EXPECT_EQ(hashName("a\xE9"), (5381u * 33u + 'a') * 33u - 23u);
}

TEST(HashName, HeaderStoresHashLittleEndian) {
    EXPECT_EQ(header(hashName("abc"), 0, 0).substr(0, 4), std::string("\x8B\x5C\x88\x0B"));
}

// If two names shared a hash, the lookup could return just one of them and the comparison would
// fail for the other.
TEST(KnownEntryNames, HashesAreDistinctAndFindTheirName) {
    for (const std::string& name : knownEntryNames()) {
        const std::string* found = knownEntryName(hashName(name));
        // Stops the test before a null pointer is dereferenced below.
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(*found, name);
    }
    EXPECT_EQ(knownEntryName(hashName("nothing.png")), nullptr);
}

// --- open over a table of packs -----------------------------------------------------------------

const std::string wanted = "sprites.png";
// The two texts differ so that the bytes read back show which source answered.
const std::string packedText = "bytes from the pack";
const std::string folderText = "bytes from the folder";

struct OpenCase {
    const char* label;
    std::optional<std::string> packBytes; // no pack file when empty
    bool folderFile;                      // data/sprites.png exists
    std::optional<std::string> expected;  // content read back; nullopt = open fails
};

// CTest shows the printed parameter beside the test name: keep it to the label.
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.label;
}

// The folder answers when the pack is absent or ends without the wanted name, and a cut header or
// another entry running past the end counts as such an end. A bad signature, a negative size or an
// impossible size of the wanted entry fails the open, even though the folder has the file.
std::vector<OpenCase> openCases() {
    // 2147483648 is one more than a 32-bit signed int can hold. The cast keeps the shift itself
    // from overflowing.
    const std::int64_t huge = std::int64_t(1) << 31;
    const std::string other = entry("font.png", "12345");
    // Deflate expands at most about 1032 to 1, so 3 stored bytes cannot give 3 * 1032 + 1 = 3097.
    // The wanted entry that claims 100 bytes has just the 19 of packedText behind it.
    return {
        {"StoredEntry", pack(entry(wanted, packedText)), true, packedText},
        {"CompressedEntry", pack(compressedEntry(wanted, packedText)), true, packedText},
        {"AfterOtherEntries",
         pack(other + compressedEntry("dungeon.json", "{}") + entry(wanted, packedText)), true,
         packedText},
        {"EmptyEntry", pack(other + entry(wanted, "")), true, std::string()},
        {"SameHashFirstWins", pack(entry(wanted, packedText) + entry(wanted, "second")), true,
         packedText},
        {"MissingNameUsesFolder", pack(other), true, folderText},
        {"EmptyPackUsesFolder", pack(""), true, folderText},
        {"NoPackUsesFolder", std::nullopt, true, folderText},
        {"NoPackNoFile", std::nullopt, false, std::nullopt},
        {"MissingEverywhere", pack(other), false, std::nullopt},
        {"BadSignatureIgnoresFolder", std::string("PAK!") + entry(wanted, packedText), true,
         std::nullopt},
        {"ShortSignatureIgnoresFolder", std::string("PA"), true, std::nullopt},
        {"TruncatedHeaderUsesFolder", pack(other + header(hashName(wanted), 4, 0).substr(0, 11)),
         true, folderText},
        {"OtherEntryPastEndUsesFolder", pack(header(hashName("font.png"), 1000, 0) + "12345"), true,
         folderText},
        {"OtherEntryHugelyPastEndUsesFolder",
         pack(header(hashName("font.png"), INT64_MAX, 0) + "12345"), true, folderText},
        {"WantedEntryPastEndIsCorrupt", pack(header(hashName(wanted), 100, 0) + packedText), true,
         std::nullopt},
        {"NegativeStoredSizeIsCorrupt",
         pack(header(hashName("font.png"), -20, 0) + entry(wanted, packedText)), true,
         std::nullopt},
        {"NegativeUnpackedSizeIsCorrupt", pack(header(hashName(wanted), 3, -5) + "abc"), true,
         std::nullopt},
        {"CompressedStoredSizeOf2GiBIsCorrupt", pack(header(hashName(wanted), huge, 10) + "abc"),
         true, std::nullopt},
        {"CompressedUnpackedSizeOf2GiBIsCorrupt", pack(header(hashName(wanted), 3, huge) + "abc"),
         true, std::nullopt},
        {"UnpackedSizeBeyondDeflateIsCorrupt",
         pack(header(hashName(wanted), 3, 3 * 1032 + 1) + "abc"), true, std::nullopt},
        {"CorruptHeaderAfterTheWantedOneIsNeverReached",
         pack(entry(wanted, packedText) + header(1, -1, -1)), true, packedText},
    };
}

class DStreamOpen : public ::testing::TestWithParam<OpenCase> {
  protected:
    TempFolder folder;
};

TEST_P(DStreamOpen, DeliversTheRightBytesOrFails) {
    const OpenCase& c = GetParam();
    // An absent value writes no file at all, which differs from pack(""), a valid pack without
    // entries.
    if (c.packBytes)
        folder.write("data.pak", *c.packBytes);
    if (c.folderFile)
        folder.write("data/" + wanted, folderText);
    DStream stream(folder / "data");

    ASSERT_EQ(stream.open(wanted), c.expected.has_value());
    if (!c.expected) {
        // Both calls must fail after a refused open, even for zero bytes and for position 0.
        EXPECT_EQ(stream.read(nullptr, 0), -1);
        EXPECT_EQ(stream.seek(0), -1);
        return;
    }
    EXPECT_EQ(stream.tell(), 0);
    // Must stop on a mismatch: the buffer below has the expected size, while the read asks for
    // getSize() bytes and could overrun it.
    ASSERT_EQ(stream.getSize(), static_cast<sf::Int64>(c.expected->size()));
    std::string bytes(c.expected->size(), '\0');
    // For EmptyEntry this is a read of 0 bytes that returns 0, where a closed stream would return
    // -1.
    EXPECT_EQ(stream.read(&bytes[0], stream.getSize()), stream.getSize());
    EXPECT_EQ(bytes, *c.expected);
}

INSTANTIATE_TEST_SUITE_P(Packs, DStreamOpen, ::testing::ValuesIn(openCases()),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                             return std::string(info.param.label);
                         });

// --- reading and seeking
// --------------------------------------------------------------------------

class DStreamReading : public ::testing::Test {
  protected:
    void writePack(const std::string& entries) { folder.write("data.pak", pack(entries)); }

    TempFolder folder;
    DStream stream{folder / "data"};
    // Larger than the biggest read into it, which is 1000 bytes.
    char buffer[2000] = {};
};

// The neighbours on both sides show that positions count from the start of the entry and that
// reads stop at its end.
TEST_F(DStreamReading, StoredEntryReadsInPiecesAndSeeks) {
    writePack(entry("font.png", "xx") + entry("a.png", "0123456789") + entry("b.png", "zz"));
    ASSERT_TRUE(stream.open("a.png"));
    EXPECT_EQ(stream.getSize(), 10);
    EXPECT_EQ(stream.read(buffer, 4), 4);
    EXPECT_EQ(stream.tell(), 4);
    // Of the 100 bytes asked for, 10 - 4 = 6 are left, so the read is shortened and does not fail.
    EXPECT_EQ(stream.read(buffer, 100), 6);
    EXPECT_EQ(std::string(buffer, 6), "456789");
    EXPECT_EQ(stream.read(buffer, 100), 0);
    // The position just behind the last byte is allowed. The two refused seeks after it leave the
    // position at 10.
    EXPECT_EQ(stream.seek(10), 10);
    EXPECT_EQ(stream.seek(11), -1);
    EXPECT_EQ(stream.seek(-1), -1);
    EXPECT_EQ(stream.tell(), 10);
    EXPECT_EQ(stream.seek(3), 3);
    EXPECT_EQ(stream.read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "34");
    EXPECT_EQ(stream.read(buffer, -1), -1);
}

TEST_F(DStreamReading, CompressedEntryReadsOnlyWhole) {
    const std::string text = sampleText(1000);
    const std::string body = deflated(text);
    // The third argument is the unpacked size put in the header, which makes the reader treat body
    // as compressed.
    writePack(entry("dungeon.json", body, 1000));
    ASSERT_TRUE(stream.open("dungeon.json"));
    EXPECT_EQ(stream.getSize(), 1000);
    EXPECT_EQ(stream.read(buffer, 999), -1);
    EXPECT_EQ(stream.read(buffer, 1000), 1000);
    EXPECT_EQ(std::string(buffer, 1000), text);
    // The position of a compressed entry counts stored bytes, so after a whole read it is the
    // length of body and not 1000.
    EXPECT_EQ(stream.tell(), static_cast<sf::Int64>(body.size()));
    EXPECT_EQ(stream.read(buffer, 1000), -1) << "no stored bytes left to inflate";
    // A position inside the deflated bytes is refused. Going back to 0 is what makes another whole
    // read possible.
    EXPECT_EQ(stream.seek(5), -1);
    EXPECT_EQ(stream.seek(0), 0);
    // Cleared so that the comparison below cannot pass on bytes left by the first read.
    std::fill(buffer, buffer + sizeof buffer, 0);
    EXPECT_EQ(stream.read(buffer, 1000), 1000);
    EXPECT_EQ(std::string(buffer, 1000), text);
}

struct DamageCase {
    const char* label;
    std::string body;
    std::int64_t unpackedSize;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.label;
}

std::vector<DamageCase> damageCases() {
    const std::string text = sampleText(1000);
    const std::string good = deflated(text);
    std::string badAdler = good;
    // A zlib stream ends with its Adler-32 checksum. Changing its last byte leaves the deflate
    // data intact, so just the checksum can reveal the damage.
    badAdler.back() ^= 0x01;
    std::string badHeader = good;
    badHeader[0] = 0x79; // compression method 9
    // The 10 bytes cut are the 4 of the checksum and the last 6 of the deflate data.
    std::string cutShort = good.substr(0, good.size() - 10);
    std::string badData = good;
    badData[good.size() / 2] ^= 0x5A;
    // The sizes 1001 and 999 go with an undamaged stream of 1000 bytes, so too little and too much
    // output must both be noticed.
    return {
        {"DamagedAdler32", badAdler, 1000},           {"BadZlibHeader", badHeader, 1000},
        {"StreamCutShort", cutShort, 1000},           {"DamagedDeflateData", badData, 1000},
        {"StreamEndsBeforeUnpackedSize", good, 1001}, {"StreamLongerThanUnpackedSize", good, 999},
        {"StoredBytesAreNotZlib", text, 1000},
    };
}

class DStreamDamaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DStreamDamaged, WholeReadFails) {
    TempFolder folder;
    const DamageCase& c = GetParam();
    folder.write("data.pak", pack(entry("dungeon.json", c.body, c.unpackedSize)));
    DStream stream(folder / "data");
    // The open succeeds because the sizes in the header are plausible. The damage shows when the
    // body is inflated.
    ASSERT_TRUE(stream.open("dungeon.json"));
    std::vector<char> buffer(static_cast<std::size_t>(stream.getSize()));
    EXPECT_EQ(stream.read(buffer.data(), stream.getSize()), -1);
}

INSTANTIATE_TEST_SUITE_P(Entries, DStreamDamaged, ::testing::ValuesIn(damageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(DStreamReading, PlainFileReportsItsLength) {
    folder.write("data/dungeon.json", "{\"rooms\": []}");
    ASSERT_TRUE(stream.open("dungeon.json"));
    EXPECT_EQ(stream.getSize(), 13);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_EQ(stream.read(buffer, 13), 13);
    EXPECT_EQ(std::string(buffer, 13), "{\"rooms\": []}");
}

TEST_F(DStreamReading, FolderInPlaceOfAFileIsNotOpened) {
    // There is no pack here, so the directory is what open finds under that name.
    std::filesystem::create_directories(folder.path / "data" / "sprites.png");
    EXPECT_FALSE(stream.open("sprites.png"));
}

TEST_F(DStreamReading, NothingWorksBeforeAnOpen) {
    EXPECT_EQ(stream.read(buffer, 1), -1);
    EXPECT_EQ(stream.seek(0), -1);
}

TEST_F(DStreamReading, NewOpenReplacesTheOpenEntry) {
    writePack(entry("a.png", "first entry") + entry("b.png", "second"));
    ASSERT_TRUE(stream.open("a.png"));
    // Moves the position to 5, so that a position carried over to b.png would show below.
    ASSERT_EQ(stream.read(buffer, 5), 5);
    ASSERT_TRUE(stream.open("b.png"));
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_EQ(stream.getSize(), 6);
    EXPECT_EQ(stream.read(buffer, 100), 6);
    EXPECT_EQ(std::string(buffer, 6), "second");
    EXPECT_EQ(stream.read(buffer, 100), 0);

    // An entry is still open at this point, and the failed open must close it.
    EXPECT_FALSE(stream.open("missing.png"));
    EXPECT_EQ(stream.read(buffer, 1), -1) << "a failed open leaves nothing open";
}

TEST_F(DStreamReading, SetBaseNameClosesTheEntryAndMovesTheStream) {
    writePack(entry("a.png", "old pack"));
    folder.write("other.pak", pack(entry("a.png", "new pack")));
    ASSERT_TRUE(stream.open("a.png"));
    // The base name gives both places to look: other.pak for the pack and other for the folder.
    stream.setBaseName(folder / "other");
    // The entry of the old pack is closed at once, not at the next open.
    EXPECT_EQ(stream.read(buffer, 1), -1);
    ASSERT_TRUE(stream.open("a.png"));
    EXPECT_EQ(stream.read(buffer, 8), 8);
    EXPECT_EQ(std::string(buffer, 8), "new pack");
}

TEST_F(DStreamReading, FailedFileReadFailsEverythingUntilTheNextOpen) {
    folder.write("data/a.png", "0123456789");
    ASSERT_TRUE(stream.open("a.png"));
    // The file shrinks from 10 to 3 bytes behind the open stream, which still counts on 10. The
    // read then falls short and must fail, not return 3.
    std::filesystem::resize_file(folder.path / "data" / "a.png", 3);
    EXPECT_EQ(stream.read(buffer, 10), -1);
    EXPECT_EQ(stream.seek(0), -1);
    EXPECT_EQ(stream.read(buffer, 1), -1);
    ASSERT_TRUE(stream.open("a.png"));
    // The new open takes the current length, so the same request is now shortened to 3 bytes.
    EXPECT_EQ(stream.read(buffer, 10), 3);
}

} // namespace

// The real game binary run on broken data: it must say "Failed to initialize the game" and end
// with status 1, not hang, crash or start anyway. Each case builds data.pak (from the files the
// build packed) and a data/ folder in a fresh working directory; the ones whose damage only shows
// when a game starts press Return on "Start Game". Every run must stay within a bounded peak of
// memory.

#include "HostileFixture.h"

#include "data/PackFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace hostile;

// The offset of the header of name in a well-formed pack, or npos.
std::size_t headerOffset(const std::string& pack, const std::string& name) {
    // The walk begins just past the signature and hops from header to header, since each entry's
    // bytes directly follow its header.
    std::size_t at = sizeof packSignature;
    // A tail shorter than a header ends the search, so decodeHeader never reads past the end of
    // the string.
    while (at + packHeaderSize <= pack.size()) {
        const PackEntryHeader header =
            decodeHeader(reinterpret_cast<const unsigned char*>(pack.data() + at));
        // Entries are matched by the hash of their name, and the first match wins.
        if (header.nameHash == hashName(name))
            return at;
        // This step trusts storedSize, so the search has to run on a pack whose sizes are still
        // true. A negative size would wrap in the cast and send the walk astray.
        at += packHeaderSize + static_cast<std::size_t>(header.storedSize);
    }
    // ADD_FAILURE records the problem without leaving the function, so callers still have to
    // handle npos. The test body later stops on the recorded failure.
    ADD_FAILURE() << "no header for " << name;
    return std::string::npos;
}

// The pack with one header's sizes replaced.
std::string withSizes(std::string pack, const std::string& name, std::int64_t stored,
                      std::int64_t unpacked) {
    // The offset is looked up before the header changes. Only the header is rewritten, not the
    // entry's bytes, so the new sizes can contradict what the pack really holds.
    const std::size_t at = headerOffset(pack, name);
    if (at != std::string::npos)
        pack.replace(at, packHeaderSize, packtest::header(hashName(name), stored, unpacked));
    return pack;
}

// An unknown name gives a value-initialised header. Callers may still compute an offset from it,
// because withFlippedByte then fails the same lookup and leaves the pack alone.
PackEntryHeader headerOf(const std::string& pack, const std::string& name) {
    const std::size_t at = headerOffset(pack, name);
    return at == std::string::npos
               ? PackEntryHeader{}
               : decodeHeader(reinterpret_cast<const unsigned char*>(pack.data() + at));
}

// The pack with the byte at offset within name's entry bytes inverted.
std::string withFlippedByte(std::string pack, const std::string& name, std::int64_t offset) {
    // The offset counts from the first byte after the header and is not checked here; callers keep
    // it within 0 to storedSize - 1. XOR with 0xFF changes any value, for example 0x00 becomes
    // 0xFF.
    const std::size_t at = headerOffset(pack, name);
    if (at != std::string::npos)
        pack[at + packHeaderSize + static_cast<std::size_t>(offset)] ^= 0xFF;
    return pack;
}

std::string noise(std::size_t length) {
    // The fixed seed makes the bytes the same on every run, so a failing case can be repeated.
    std::mt19937 random(7);
    std::string bytes(length, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Broken data.pak files.

void truncatedPack(const TempFolder& folder) {
    const std::string pack = packOf(shippedEntries());
    // The cut is made by length alone, after packing, so the headers before it keep the sizes of
    // the whole pack.
    folder.write("data.pak", pack.substr(0, pack.size() / 2));
}
void emptyPack(const TempFolder& folder) {
    // The file exists but holds no bytes, which is a different case from having no pack.
    folder.write("data.pak", "");
}
void badSignature(const TempFolder& folder) {
    std::string pack = packOf(shippedEntries());
    pack[3] = '+';
    folder.write("data.pak", pack);
}
void negativeStoredSize(const TempFolder& folder) {
    // An unpacked size of 0 marks an entry as stored without compression, which leaves the
    // negative stored size as the damage.
    folder.write("data.pak", withSizes(packOf(shippedEntries()), "font.png", -24, 0));
}
void oversizedStoredSize(const TempFolder& folder) {
    // The claim is 2^40 bytes, one tebibyte, far beyond the file's real length. The operand is
    // widened before the shift because 40 is too large a shift for a 32-bit int.
    folder.write("data.pak",
                 withSizes(packOf(shippedEntries()), "valdrune.png", std::int64_t(1) << 40, 0));
}
void truncatedPicture(const TempFolder& folder) {
    Entries entries = shippedEntries();
    // find gives a reference into entries, so the resize edits the list that is packed below.
    // Cutting before packing damages the picture itself, while truncatedPack cuts the container.
    std::string& png = find(entries, "font.png").bytes;
    png.resize(png.size() / 2);
    folder.write("data.pak", packOf(entries));
}
void garbageSound(const TempFolder& folder) {
    Entries entries = shippedEntries();
    std::string& wav = find(entries, "hit.wav").bytes;
    // The noise is as long as the sound it replaces, so only the content differs, not the size.
    wav = noise(wav.size());
    folder.write("data.pak", packOf(entries));
}
void missingSound(const TempFolder& folder) {
    folder.write("data.pak", packOf(without(shippedEntries(), "take.wav")));
}

// Damage to dungeon.json or the sprite sheet, read only when a game starts.

void oversizedUnpackedDungeon(const TempFolder& folder) {
    const std::string pack = packOf(shippedEntries());
    // The true stored size is read back and written again, so the entry still ends where it did
    // and only the unpacked size lies.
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
    // Half the stored size lands in the middle of the compressed bytes, with both header sizes
    // left true.
    folder.write("data.pak", withFlippedByte(pack, "dungeon.json", header.storedSize / 2));
}
void damagedAdlerTrailer(const TempFolder& folder) {
    const std::string pack = packOf(shippedEntries());
    const PackEntryHeader header = headerOf(pack, "dungeon.json");
    // A zlib stream ends with its four-byte Adler-32 checksum, so the last byte, at offset 99 of a
    // 100-byte entry, belongs to the checksum. The compressed data before it stays whole.
    folder.write("data.pak", withFlippedByte(pack, "dungeon.json", header.storedSize - 1));
}
void truncatedSpriteSheet(const TempFolder& folder) {
    Entries entries = shippedEntries();
    std::string& png = find(entries, "sprites.png").bytes;
    png.resize(png.size() / 2);
    folder.write("data.pak", packOf(entries));
}
void missingDungeon(const TempFolder& folder) {
    // No data/dungeon.json is written to make up for the removed entry, unlike in
    // dungeonFromFolder.
    folder.write("data.pak", packOf(without(shippedEntries(), "dungeon.json")));
}

// Broken data/ folders.

void folderWithDirectoryForFont(const TempFolder& folder) {
    // The picture is left out first so that its path is free for the directory made next. The name
    // then exists but cannot be read as a file.
    writeFolder(folder, without(shippedEntries(), "font.png"));
    fs::create_directories(folder.path / "data" / "font.png");
}
void folderWithEmptyDungeon(const TempFolder& folder) {
    writeFolder(folder, without(shippedEntries(), "dungeon.json"));
    folder.write("data/dungeon.json", "");
}

// The pack without dungeon.json, and data/dungeon.json holding text.
void dungeonFromFolder(const TempFolder& folder, const std::string& text) {
    // With the entry gone from the pack, the folder's copy is the only dungeon there is, so the
    // game cannot pick up the shipped one instead.
    folder.write("data.pak", packOf(without(shippedEntries(), "dungeon.json")));
    folder.write("data/dungeon.json", text);
}

// The controls: whole data, and the shipped dungeon taken from the folder, start a game.
void intactPack(const TempFolder& folder) {
    folder.write("data.pak", packOf(shippedEntries()));
}
void intactDungeonInFolder(const TempFolder& folder) {
    // The list needs a name of its own because find refers into it while the text is being
    // written.
    Entries entries = shippedEntries();
    dungeonFromFolder(folder, find(entries, "dungeon.json").bytes);
}

// A row sets either make or dungeon and leaves the other null; the test tries make first.
struct HostileCase {
    const char* name;
    void (*make)(const TempFolder& folder);
    const char* dungeon; // when make is null: the text of data/dungeon.json beside the pack
    // When the failure is expected: at launch, once a game is started, or never for the intact
    // controls.
    Shows shows;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileCase. Without it, a failing parameter would be printed as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileData : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileData, EndsWithTheFailureMessageAndStatusOne) {
    const HostileCase& c = GetParam();
    TempFolder folder;
    if (c.make)
        c.make(folder);
    else
        dungeonFromFolder(folder, c.dungeon);
    // The building helpers report a missing entry but carry on. Stopping here keeps the game from
    // being run on data that was never damaged, which would look like a failure of the game.
    ASSERT_FALSE(HasFailure()) << "could not build the case";

    expectCleanEnd(folder, c.shows);
}

// Each dungeon text aims at one rule. In DungeonDataTooShort a 3 by 2 room has six cells but five
// values, and DungeonLinkToMissingRoom points at room 1 when only room 0 exists.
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
                             // The row's name becomes the test's suffix, so names must be unique
                             // and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace

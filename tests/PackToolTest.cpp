/*
 * Tests that a folder packed into one file lists and reads back correctly, both through createPack
 * and listPack in the test's own process and through valdrune-pack run as a child. The Packer
 * fixture writes a folder of assets and keeps their bytes, which its tests compare with the pack's
 * listing or with what DStream reads. The later tests give the tool wrong arguments and malformed
 * or very long packs, and check its exit status, output and error text.
 */
#include "support/ChildProcess.h"
#include "support/PackBytes.h"

#include "data/AssetLimits.h"
#include "data/DStream.h"
#include "data/PackWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace packtest;

namespace {

using ToolRun = support::ChildRun;

// Runs valdrune-pack with the given arguments, capturing both outputs.
ToolRun runTool(const std::vector<std::string>& args) {
    return support::runChild(VALDRUNE_BUILD_DIR "/valdrune-pack", args);
}

// The entries of a well-formed pack, as listPack hands them over.
std::vector<PackListEntry> listed(const std::string& path) {
    std::vector<PackListEntry> entries;
    std::string error;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed listing is only
    // recorded and the entries gathered so far still go back. A caller that indexes the result
    // must check its size first.
    EXPECT_TRUE(listPack(
        path, [&](const PackListEntry& entry) { entries.push_back(entry); }, error))
        << error;
    return entries;
}

// Splits text at newlines. getline drops each line's end, so "a\nb\n" gives two lines, not three,
// and empty text gives none; a size of 1 therefore means a one-line error.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// A folder of assets as the build makes it, plus what the packer has to cope with.
class Packer : public ::testing::Test {
  protected:
    void SetUp() override {
        // 8 + 300 + 700 bytes make 1008. The zeros start at index 8, so code that took the
        // contents for a C string would lose everything after the PNG signature.
        std::string picture("\x89PNG\r\n\x1a\n", 8);
        picture += std::string(300, '\0') + sampleText(700, 2);
        // Not in name order, while the pack is expected to be sorted by name: in a listing hit.wav
        // has index 2 and notes.txt index 3.
        files = {
            {"sprites.png", picture},
            {"hit.wav", "RIFF" + sampleText(500, 3)},
            {"dungeon.json", sampleText(5000, 4)},
            {"notes.txt", sampleText(40, 5)},
            {"empty.json", ""},
        };
        for (const auto& [name, bytes] : files)
            folder.write("in/" + name, bytes);
        // Kept out of files, so files.size() stays the number of entries a pack of in/ must have,
        // 5.
        folder.write("in/nested/title.png", "not packed: below the folder");
    }

    TempFolder folder;
    std::vector<std::pair<std::string, std::string>> files;
};

TEST_F(Packer, CreateThenListAndReadEveryEntryBack) {
    std::string error;
    ASSERT_TRUE(createPack(folder / "data.pak", folder / "in", error)) << error;

    const std::vector<PackListEntry> entries = listed(folder / "data.pak");
    const std::vector<std::string> order = {"dungeon.json", "empty.json", "hit.wav", "notes.txt",
                                            "sprites.png"};
    ASSERT_EQ(entries.size(), order.size());
    DStream stream(folder / "data");
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        const std::string& expected = readFile(folder / ("in/" + order[i]));
        const PackEntryHeader& header = entries[i].header;
        EXPECT_EQ(header.nameHash, hashName(order[i]));
        // An unpacked size of 0 marks an entry stored as it is: hit.wav has unpackedSize 0 and
        // storedSize 504, while the compressed notes.txt has unpackedSize 40. An empty file counts
        // as stored, with both sizes 0. A compressed entry's stored size depends on the
        // compressor, so it is not checked.
        bool stored = packStoresUncompressed(order[i]) || expected.empty();
        EXPECT_EQ(header.unpackedSize, stored ? 0 : static_cast<std::int64_t>(expected.size()));
        if (stored) {
            EXPECT_EQ(header.storedSize, static_cast<std::int64_t>(expected.size()));
        }

        ASSERT_TRUE(stream.open(order[i]));
        ASSERT_EQ(stream.getSize(), static_cast<sf::Int64>(expected.size()));
        // For empty.json the buffer and the read both have length 0; &bytes[0] is still valid
        // then, as it refers to the string's terminator.
        std::string bytes(expected.size(), '\0');
        EXPECT_EQ(stream.read(&bytes[0], stream.getSize()), stream.getSize());
        EXPECT_TRUE(bytes == expected);
    }
    EXPECT_FALSE(stream.open("title.png")) << "files in nested folders are not packed";
}

TEST_F(Packer, ToolListsWhatItCreated) {
    ToolRun create = runTool({"create", folder / "data.pak", folder / "in"});
    ASSERT_EQ(create.status, 0) << create.err;
    EXPECT_EQ(create.err, "");

    ToolRun list = runTool({"list", folder / "data.pak"});
    ASSERT_EQ(list.status, 0) << list.err;
    std::vector<std::string> listed = lines(list.out);
    ASSERT_EQ(listed.size(), files.size());
    // Names the game opens are named; other entries show only their numbers.
    EXPECT_EQ(listed[0].substr(0, 8), "a03b319d");
    EXPECT_NE(listed[0].find(" dungeon.json"), std::string::npos) << listed[0];
    // A stored entry unpacks to its own size.
    EXPECT_NE(listed[2].find(" 504        504 hit.wav"), std::string::npos) << listed[2];
    EXPECT_EQ(listed[3].find("notes"), std::string::npos) << listed[3];
    EXPECT_NE(listed[4].find(" sprites.png"), std::string::npos) << listed[4];
}

TEST_F(Packer, PackWrittenIntoItsOwnFolderLeavesItselfOut) {
    std::string error;
    ASSERT_TRUE(createPack(folder / "in/data.pak", folder / "in", error)) << error;
    // On this second run data.pak already lies in the folder being packed; taking it in would give
    // 6 entries instead of 5.
    ASSERT_TRUE(createPack(folder / "in/data.pak", folder / "in", error)) << error;
    EXPECT_EQ(listed(folder / "in/data.pak").size(), files.size());
}

TEST_F(Packer, NamesSharingAHashAreRefused) {
    // 'a' * 33 + 'B' == 'b' * 33 + '!'
    folder.write("in/aB.txt", "one");
    // 97 * 33 + 66 and 98 * 33 + 33 are both 3267, and as the rest of the two names is the same,
    // the hashes stay equal to the end. An entry header carries the hash and not the name, so the
    // two files could not be told apart.
    folder.write("in/b!.txt", "two");
    std::string error;
    EXPECT_FALSE(createPack(folder / "data.pak", folder / "in", error));
    EXPECT_NE(error.find("aB.txt and b!.txt"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "data.pak"));
}

TEST_F(Packer, EmptyFolderMakesAnEmptyPack) {
    std::filesystem::create_directories(folder.path / "none");
    std::string error;
    ASSERT_TRUE(createPack(folder / "data.pak", folder / "none", error)) << error;
    EXPECT_EQ(readFile(folder / "data.pak"), "PAK*");
}

// --- the tool's failures
// --------------------------------------------------------------------------

TEST(PackTool, WrongArgumentsPrintUsage) {
    const std::vector<std::vector<std::string>> wrong = {
        {}, {"create", "only-one"}, {"list"}, {"list", "a", "b"}, {"unpack", "x"}};
    for (const std::vector<std::string>& args : wrong) {
        ToolRun run = runTool(args);
        std::string said;
        for (const std::string& arg : args)
            said += (said.empty() ? "" : " ") + arg;
        EXPECT_NE(run.status, 0) << said;
        // rfind with position 0 can match only at the start, so the usage line must come first in
        // the error output.
        EXPECT_EQ(run.err.rfind("usage: valdrune-pack", 0), 0u) << said << ": " << run.err;
    }
}

TEST(PackTool, UnreadableFolderFailsWithOneLine) {
    TempFolder folder;
    ToolRun run = runTool({"create", folder / "x.pak", folder / "missing"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("cannot read folder"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "x.pak"));
}

struct MalformedCase {
    const char* label;
    std::string bytes;
    const char* fault; // part of the one-line error
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.label;
}

// Each case has one fault. good is a 20-byte header and 5 bytes of body, so after the 4-byte
// signature the second header starts at 4 + 25 = 29, and TruncatedHeader gives only 7 of its 20
// bytes. SizePastTheEnd claims 50 bytes and has 2. UnpackedBeyondDeflate claims 100000 bytes from
// 3, while deflate expands by about 1032 to 1 at most.
std::vector<MalformedCase> malformedCases() {
    const std::string good = entry("font.png", "abcde");
    const std::int64_t huge = std::int64_t(1) << 31;
    return {
        {"Missing", "", "cannot open"},
        {"BadSignature", "PAKS" + good, "bad signature"},
        {"ShortSignature", "PA", "bad signature"},
        {"TruncatedHeader", pack(good + header(1, 2, 0).substr(0, 7)),
         "truncated entry header (entry 2, header at offset 29)"},
        {"SizePastTheEnd", pack(good + header(1, 50, 0) + "xy"), "past the end"},
        {"NegativeStoredSize", pack(header(1, -8, 0) + good), "negative stored size"},
        {"NegativeUnpackedSize", pack(header(1, 3, -1) + "abc"), "negative unpacked size"},
        {"CompressedTooLarge", pack(header(1, 3, huge) + "abc"), "2 GiB"},
        {"UnpackedBeyondDeflate", pack(header(1, 3, 100000) + "abc"), "unpacked size larger"},
    };
}

class PackToolList : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PackToolList, MalformedPackFailsWithOneLineNamingTheFault) {
    TempFolder folder;
    const MalformedCase& c = GetParam();
    // The Missing case has no bytes and must leave the file uncreated, so that opening it fails. A
    // file of zero length can therefore not be given as a case.
    if (!c.bytes.empty())
        folder.write("bad.pak", c.bytes);
    ToolRun run = runTool({"list", folder / "bad.pak"});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Packs, PackToolList, ::testing::ValuesIn(malformedCases()),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) {
                             return std::string(info.param.label);
                         });

// Sparse packs of empty entries (headers of zeros the disk does not store) up to the entry cap,
// one past it and 5 GiB of them: the listing is printed as the walk goes, in bounded memory, and
// stops at the cap with one line naming it.
struct SparseCase {
    const char* label;
    // Empty entries in front of the final font.png; the pack holds one entry more than this.
    std::int64_t emptyEntries;
    int status;
    const char* fault; // part of the one-line error, or nothing when none
};

void PrintTo(const SparseCase& c, std::ostream* out) {
    *out << c.label;
}

// With font.png added the totals are 1048576, which still lists in full, 1048577, which fails on
// its last entry, and 2^28 + 1, whose 20-byte headers make up the 5 GiB.
const SparseCase sparseCases[] = {
    {"AtTheEntryCap", packEntryLimit - 1, 0, nullptr},
    {"PastTheEntryCap", packEntryLimit, 1, "more than 1048576 entries (entry 1048577, header at"},
    {"FarPastTheEntryCap", std::int64_t(1) << 28, 1, "more than 1048576 entries"},
};

class PackToolSparseList : public ::testing::TestWithParam<SparseCase> {};

TEST_P(PackToolSparseList, ListsAsItWalksAndStopsAtTheEntryCap) {
    const SparseCase& c = GetParam();
    TempFolder folder;
    writeSparsePack(folder / "sparse.pak", c.emptyEntries, entry("font.png", "abc"));
    // Keeping 32 bytes for each of the 2^28 entries would take 8 GiB.
    constexpr long memoryLimit = 256L << 20;
    const ToolRun run = support::runChild(VALDRUNE_BUILD_DIR "/valdrune-pack",
                                          {"list", folder / "sparse.pak"}, "", 0, memoryLimit);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::int64_t printed = std::count(run.out.begin(), run.out.end(), '\n');
    // A pack past the cap still prints its first 1048576 lines before failing. The pack exactly at
    // the cap prints as many, so only the status and the error tell the cases apart.
    EXPECT_EQ(printed, std::min<std::int64_t>(c.emptyEntries + 1, packEntryLimit));
    if (c.fault) {
        ASSERT_EQ(lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(run.err, "");
        EXPECT_NE(run.out.rfind(" font.png\n"), std::string::npos)
            << "the entry after the empty ones";
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, PackToolSparseList, ::testing::ValuesIn(sparseCases),
                         [](const ::testing::TestParamInfo<SparseCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace

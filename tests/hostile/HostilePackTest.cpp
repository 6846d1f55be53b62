// The real game on data made to exhaust it: a pack path that is no file, files beyond the size
// caps, pictures whose header claims gigabytes, and a pack of a million entries. Each case must
// end as any broken data does (or, for what the game can play, keep running) within a few
// seconds and the bounded peak of memory. Last, the window icon, set only while it is small
// enough for the window system.

#include "HostileFixture.h"
#include "support/PngBytes.h"

#include "data/AssetLimits.h"
#include "data/PackFormat.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace hostile;

using picturetest::blackPicture;

void withPicture(const TempFolder& folder, const std::string& name, std::uint32_t width,
                 std::uint32_t height) {
    Entries entries = shippedEntries();
    find(entries, name).bytes = blackPicture(width, height);
    folder.write("data.pak", packOf(entries));
}

// A pack path that is not a regular file, with every file beside it in data/.

void packIsAFifo(const TempFolder& folder) {
    writeFolder(folder, shippedEntries());
    ASSERT_EQ(mkfifo((folder / "data.pak").c_str(), 0600), 0);
}
void packIsAFolder(const TempFolder& folder) {
    writeFolder(folder, shippedEntries());
    fs::create_directories(folder.path / "data.pak");
}
void packIsADevice(const TempFolder& folder) {
    writeFolder(folder, shippedEntries());
    fs::create_symlink("/dev/zero", folder.path / "data.pak");
}

// Files beyond their size cap.

void sparseDungeonInFolder(const TempFolder& folder) {
    folder.write("data.pak", packOf(without(shippedEntries(), "dungeon.json")));
    folder.write("data/dungeon.json", "{\"rooms\": [");
    // 64 GiB that take no room on the disk, and must not be read.
    fs::resize_file(folder.path / "data" / "dungeon.json", std::uintmax_t(64) << 30);
}
void oversizedDungeonInPack(const TempFolder& folder) {
    Entries entries = shippedEntries();
    std::string& dungeon = find(entries, "dungeon.json").bytes;
    dungeon.insert(0, static_cast<std::size_t>(otherEntryLimit), ' ');
    folder.write("data.pak", packOf(entries));
}
void oversizedSound(const TempFolder& folder) {
    Entries entries = shippedEntries();
    std::string& sound = find(entries, "hit.wav").bytes;
    // The sound itself, then silence past the cap in a chunk of its own.
    const std::uint32_t padding = static_cast<std::uint32_t>(soundEntryLimit);
    std::string chunk = "pad " + std::string(4, '\0') + std::string(padding, '\0');
    for (int i = 0; i < 4; ++i)
        chunk[4 + i] = static_cast<char>(padding >> (8 * i));
    sound += chunk;
    folder.write("data.pak", packOf(entries));
}

// Pictures that declare more than the caps.

void hugeFont(const TempFolder& folder) {
    withPicture(folder, "font.png", 16384, 16384);
}
void hugeIcon(const TempFolder& folder) {
    withPicture(folder, "valdrune.png", 3000, 3000);
}
void hugeSpriteSheet(const TempFolder& folder) {
    withPicture(folder, "sprites.png", 16384, 16384);
}
void fontInflatingPastItsRows(const TempFolder& folder) {
    // The shipped font's size, with 250 MiB of pixel data in under 256 KiB.
    Entries entries = shippedEntries();
    picturetest::PngLayout layout;
    layout.width = 450;
    layout.height = 12;
    layout.pixelBytes = std::uint64_t(250) << 20;
    find(entries, "font.png").bytes = picturetest::png(layout);
    folder.write("data.pak", packOf(entries));
}
// Pictures whose pixel data the decoder would inflate without end or far past their rows.

void cutInsideItsPixelData(const TempFolder& folder, const std::string& name) {
    Entries entries = shippedEntries();
    std::string& picture = find(entries, name).bytes;
    picture = picturetest::withPixelDataCut(picture, 50);
    folder.write("data.pak", packOf(entries));
}
void fontCutInsideItsPixelData(const TempFolder& folder) {
    cutInsideItsPixelData(folder, "font.png");
}
void spriteSheetCutInsideItsPixelData(const TempFolder& folder) {
    cutInsideItsPixelData(folder, "sprites.png");
}
// A 1 x 1 icon whose data inflates to 250 MiB, in under the picture entry cap.
void iconBehind(const TempFolder& folder, const std::string& pixelData,
                const std::string& extraChunk) {
    Entries entries = shippedEntries();
    find(entries, "valdrune.png").bytes =
        picturetest::pngWithPixelData(picturetest::PngLayout(), pixelData, extraChunk);
    folder.write("data.pak", packOf(entries));
}
std::string zerosOf250MiB() {
    return picturetest::deflatedZeros(std::uint64_t(250) << 20);
}
void iconWithAWindowZlibRefuses(const TempFolder& folder) {
    iconBehind(folder, picturetest::withWindowField(zerosOf250MiB(), 15), "");
}
void iconInRawDeflate(const TempFolder& folder) {
    const std::string zeros = zerosOf250MiB();
    iconBehind(folder, zeros.substr(2, zeros.size() - 6),
               picturetest::chunk("CgBI", std::string(4, '\0')));
}

void tallNarrowIntro(const TempFolder& folder) {
    withPicture(folder, "intro.png", 1, pictureSideLimit + 1);
}
void titleNotAPicture(const TempFolder& folder) {
    Entries entries = shippedEntries();
    // A whole 1 x 1 GIF: a decoder that goes by content takes it, and no PNG header vouches for
    // its size.
    find(entries, "title.png").bytes =
        std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                    35);
    folder.write("data.pak", packOf(entries));
}

// 5 GiB of empty entries before the real ones, in a few kilobytes of disk: walking them would
// take the game half a minute.
void sparsePackOfEmptyEntries(const TempFolder& folder) {
    const std::string shipped = packOf(shippedEntries());
    packtest::writeSparsePack(folder / "data.pak", std::int64_t(1) << 28,
                              shipped.substr(sizeof packSignature));
}

// What the game can still play.

void packOfAMillionEntries(const TempFolder& folder) {
    // A million one-byte entries no name of the game has, before the real ones.
    const std::string filler = packtest::entry("filler", "x");
    const std::string shipped = packOf(shippedEntries());
    std::string pack = packtest::pack("");
    pack.reserve(pack.size() + filler.size() * 1000000 + shipped.size());
    for (int i = 0; i < 1000000; ++i)
        pack += filler;
    pack += shipped.substr(sizeof packSignature);
    folder.write("data.pak", pack);
}

struct ExhaustingCase {
    const char* name;
    void (*make)(const TempFolder& folder);
    Shows shows;
};

void PrintTo(const ExhaustingCase& c, std::ostream* os) {
    *os << c.name;
}

class ExhaustingData : public ::testing::TestWithParam<ExhaustingCase> {};

TEST_P(ExhaustingData, EndsCleanlyWithinBoundedMemory) {
    const ExhaustingCase& c = GetParam();
    TempFolder folder;
    c.make(folder);
    ASSERT_FALSE(HasFailure()) << "could not build the case";
    expectCleanEnd(folder, c.shows);
}

const ExhaustingCase cases[] = {
    {"PackIsAFifo", packIsAFifo, Shows::AtStart},
    {"PackIsAFolder", packIsAFolder, Shows::AtStart},
    {"PackIsADevice", packIsADevice, Shows::AtStart},
    {"OversizedSound", oversizedSound, Shows::AtStart},
    {"HugeFont", hugeFont, Shows::AtStart},
    {"HugeIcon", hugeIcon, Shows::AtStart},
    {"FontInflatingPastItsRows", fontInflatingPastItsRows, Shows::AtStart},
    {"TitleNotAPicture", titleNotAPicture, Shows::AtStart},
    {"SparsePackOfEmptyEntries", sparsePackOfEmptyEntries, Shows::AtStart},
    {"FontCutInsideItsPixelData", fontCutInsideItsPixelData, Shows::AtStart},
    {"IconWithAWindowZlibRefuses", iconWithAWindowZlibRefuses, Shows::AtStart},
    {"IconInRawDeflate", iconInRawDeflate, Shows::AtStart},

    {"SparseDungeonInFolder", sparseDungeonInFolder, Shows::AtGameStart},
    {"OversizedDungeonInPack", oversizedDungeonInPack, Shows::AtGameStart},
    {"HugeSpriteSheet", hugeSpriteSheet, Shows::AtGameStart},
    {"TallNarrowIntro", tallNarrowIntro, Shows::AtGameStart},
    {"SpriteSheetCutInsideItsPixelData", spriteSheetCutInsideItsPixelData, Shows::AtGameStart},

    {"PackOfAMillionEntries", packOfAMillionEntries, Shows::Never},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExhaustingData, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<ExhaustingCase>& info) {
                             return std::string(info.param.name);
                         });

// The icon property of the game's window, as xprop prints it.
std::string iconProperty(const GameProcess& game) {
    const std::string command = "xprop -id \"$(xdotool search --pid " + std::to_string(game.pid) +
                                " --name '^Valdrune$' | head -1)\" _NET_WM_ICON 2>&1 | head -c 200";
    std::string printed;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            printed += buffer;
        pclose(pipe);
    }
    return printed;
}

struct IconCase {
    const char* name;
    std::uint32_t side;
    bool set;
};

void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(WindowIcon, IsSetOnlyWhenSmallEnoughForTheWindowSystem) {
    const IconCase& c = GetParam();
    TempFolder folder;
    withPicture(folder, "valdrune.png", c.side, c.side);
    GameProcess game(folder);
    ASSERT_TRUE(game.waitForWindow()) << "it printed \"" << game.printed() << "\"";
    // The icon follows the window's creation by a moment.
    const std::string size = std::to_string(c.side) + " x " + std::to_string(c.side);
    std::string icon = iconProperty(game);
    for (int tries = 0; tries < 20 && icon.find("Icon (") == std::string::npos; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        icon = iconProperty(game);
    }
    if (c.set) {
        EXPECT_NE(icon.find("Icon (" + size + ")"), std::string::npos) << icon;
    } else {
        // "not found", or "no such atom" on a display where no window ever had an icon.
        EXPECT_NE(icon.find("_NET_WM_ICON"), std::string::npos) << icon;
        EXPECT_EQ(icon.find("Icon ("), std::string::npos) << icon;
    }
    game.stop();
    EXPECT_LE(game.peakKilobytes, peakMemoryLimitKilobytes);
}

const IconCase iconCases[] = {
    {"ShippedSize", 32, true},
    {"AtTheCap", iconSideLimit, true},
    {"PastTheCapButDecodable", 1000, false},
};

INSTANTIATE_TEST_SUITE_P(Icons, WindowIcon, ::testing::ValuesIn(iconCases),
                         [](const ::testing::TestParamInfo<IconCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

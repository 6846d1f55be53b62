#pragma once

#include <array>
#include <cstddef>

// Where every picture the room drawing shows lies on sprites.png. The drawing, the art tool's
// contact sheet and the tests all read the sheet through these names, so a sprite that moves on
// the sheet (its source's "at" line in assets/sprites) moves here, and nowhere else in the code.
namespace spriteSheet {

// One rectangle of the sheet, with the name it goes by on the contact sheet and in test names
// (letters and digits only).
struct Region {
    const char* name;
    int u; // the top-left corner
    int v;
    int w;
    int h;
};

// The size of the sheet: wide and tall enough for every region below.
constexpr int width = 257;
constexpr int height = 288;

constexpr int floorWidth = 32;
constexpr int floorHeight = 24;
constexpr int wallWidth = 16;
constexpr int wallHeight = 40;
constexpr int figureSize = 32;
constexpr int iconSize = 16; // objects, inventory icons and the markers of open passages

constexpr Region slab(const char* name, int u, int v) {
    return {name, u, v, floorWidth, floorHeight};
}
constexpr Region wall(const char* name, int u, int v) {
    return {name, u, v, wallWidth, wallHeight};
}
constexpr Region figure(const char* name, int u, int v) {
    return {name, u, v, figureSize, figureSize};
}
constexpr Region icon(const char* name, int u, int v) {
    return {name, u, v, iconSize, iconSize};
}

// Floors: a cell's own, and the stairs that replace it under a walk-on passage.
constexpr Region cellFloor = slab("Floor", 0, 0);
constexpr Region stairsFloorXMinus = slab("StairsFloorXMinus", 96, 0);
constexpr Region stairsFloorYMinus = slab("StairsFloorYMinus", 128, 0);

// The marker of an open passage on each edge.
constexpr Region openXMinus = icon("OpenXMinus", 80, 0);
constexpr Region openYMinus = icon("OpenYMinus", 64, 0);
constexpr Region openXPlus = icon("OpenXPlus", 32, 0);
constexpr Region openYPlus = icon("OpenYPlus", 48, 0);

// The back walls toward x - 1 and y - 1, plain and with each kind of link in them.
constexpr Region wallXMinus = wall("WallXMinus", 0, 24);
constexpr Region wallYMinus = wall("WallYMinus", 16, 24);
constexpr Region passageXMinus = wall("PassageXMinus", 64, 24);
constexpr Region passageYMinus = wall("PassageYMinus", 80, 24);
constexpr Region stairsWallXMinus = wall("StairsWallXMinus", 96, 24);
constexpr Region stairsWallYMinus = wall("StairsWallYMinus", 112, 24);
constexpr Region doorXMinus = wall("DoorXMinus", 32, 24);
constexpr Region doorYMinus = wall("DoorYMinus", 48, 24);
constexpr Region lockedXMinus = wall("LockedXMinus", 32, 64);
constexpr Region lockedYMinus = wall("LockedYMinus", 48, 65); // a row lower than the others
// The doors on the front edges toward x + 1 and y + 1.
constexpr Region doorXPlus = wall("DoorXPlus", 0, 64);
constexpr Region doorYPlus = wall("DoorYPlus", 16, 64);
constexpr Region lockedXPlus = wall("LockedXPlus", 32, 104);
constexpr Region lockedYPlus = wall("LockedYPlus", 48, 104);

// The hero by facing 0..3 (a Direction), and lying dead.
constexpr std::array<Region, 4> heroFacings{{
    figure("HeroFacing0", 161, 104),
    figure("HeroFacing1", 65, 104),
    figure("HeroFacing2", 97, 104),
    figure("HeroFacing3", 129, 104),
}};
constexpr Region deadHero = figure("DeadHero", 191, 104);

// The enemies by kind 0..2, each by facing 0..3.
constexpr std::array<std::array<Region, 4>, 3> enemies{{
    {{figure("Enemy0Facing0", 97, 224), figure("Enemy0Facing1", 1, 224),
      figure("Enemy0Facing2", 33, 224), figure("Enemy0Facing3", 65, 224)}},
    {{figure("Enemy1Facing0", 97, 192), figure("Enemy1Facing1", 1, 192),
      figure("Enemy1Facing2", 33, 192), figure("Enemy1Facing3", 65, 192)}},
    {{figure("Enemy2Facing0", 97, 256), figure("Enemy2Facing1", 1, 256),
      figure("Enemy2Facing2", 33, 256), figure("Enemy2Facing3", 65, 256)}},
}};
// What each kind leaves when it dies: kinds 1 and 2 fall as the hero does.
constexpr Region enemy0Corpse = figure("Enemy0Corpse", 225, 104);
constexpr std::array<Region, 3> enemyCorpses{{enemy0Corpse, deadHero, deadHero}};

// Objects as they lie on the floor; the inventory shows some of them as they are.
constexpr Region objectKey = icon("ObjectKey", 0, 152);
constexpr Region objectPotion = icon("ObjectPotion", 16, 152); // both kinds look alike on the floor
constexpr Region objectShield = icon("ObjectShield", 32, 152);
constexpr Region objectAmulet = icon("ObjectAmulet", 48, 152);
constexpr Region objectSword = icon("ObjectSword", 64, 152);
constexpr Region objectAxe = icon("ObjectAxe", 80, 152);
constexpr Region objectCrystal = icon("ObjectCrystal", 96, 152);
constexpr Region objectMail = icon("ObjectMail", 112, 152);
constexpr Region objectRune = icon("ObjectRune", 128, 152);
// Inventory icons of their own.
constexpr Region iconDagger = icon("IconDagger", 144, 152);
constexpr Region iconKey = icon("IconKey", 0, 168);
constexpr Region iconHealing = icon("IconHealing", 16, 168);
constexpr Region iconHarmful = icon("IconHarmful", 32, 168);
constexpr Region iconMail = icon("IconMail", 48, 168);
constexpr Region iconCrystal = icon("IconCrystal", 64, 168);
constexpr Region iconRune = icon("IconRune", 80, 168);

// The pieces of the frame around the play field.
constexpr Region frameCorner{"FrameCorner", 168, 0, 40, 27};
constexpr Region frameStatus{"FrameStatus", 216, 0, 8, 32};
constexpr Region frameFlank{"FrameFlank", 72, 72, 16, 40};

// The regions of the parts in order, as one array.
template <std::size_t... N>
constexpr std::array<Region, (N + ...)> joined(const std::array<Region, N>&... parts) {
    std::array<Region, (N + ...)> out{};
    std::size_t at = 0;
    const auto append = [&out, &at](const auto& regions) {
        for (const Region& region : regions)
            out[at++] = region;
        return 0;
    };
    const int appended[] = {append(parts)...};
    (void)appended;
    return out;
}
// Every figure of every kind, kind by kind.
template <std::size_t Kinds, std::size_t Facings>
constexpr std::array<Region, Kinds * Facings>
flattened(const std::array<std::array<Region, Facings>, Kinds>& kinds) {
    std::array<Region, Kinds * Facings> out{};
    for (std::size_t k = 0; k < Kinds; ++k)
        for (std::size_t f = 0; f < Facings; ++f)
            out[k * Facings + f] = kinds[k][f];
    return out;
}

// Every region above once, for the contact sheet and the tests: the tables whole, a new kind or
// facing without another line.
constexpr auto all = joined(
    // floors and passage markers
    std::array{cellFloor, stairsFloorXMinus, stairsFloorYMinus, openXMinus, openYMinus, openXPlus,
               openYPlus},
    // walls and doors
    std::array{wallXMinus, wallYMinus, passageXMinus, passageYMinus, stairsWallXMinus,
               stairsWallYMinus, doorXMinus, doorYMinus, lockedXMinus, lockedYMinus, doorXPlus,
               doorYPlus, lockedXPlus, lockedYPlus},
    // figures
    heroFacings, std::array{deadHero, enemy0Corpse}, flattened(enemies),
    // objects and icons
    std::array{objectKey, objectPotion, objectShield, objectAmulet, objectSword, objectAxe,
               objectCrystal, objectMail, objectRune, iconDagger, iconKey, iconHealing, iconHarmful,
               iconMail, iconCrystal, iconRune},
    // the frame
    std::array{frameCorner, frameStatus, frameFlank});

} // namespace spriteSheet

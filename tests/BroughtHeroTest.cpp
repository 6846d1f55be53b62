// The hero a player brings to a deep room: what the rooms nearer the start give him, and the
// game started with him.
#include "checks/BroughtHero.h"
#include "PlayFixture.h"
#include "app/DungeonWatch.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/GridRules.h"
#include "dungeon/HeroRules.h"
#include "support/DungeonJson.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace support;

// Room 0 holds armour and a key and leads through a locked door to room 1 and by a door to the
// side room 3, which holds a potion; room 1 holds a better weapon and an enemy, and leads on to
// room 2.
std::vector<Room> chain() {
    const JsonObject start = room(5, 5)
                                 .with("objects", {object(2, 2, ObjectType::Armour).with("mod", 2),
                                                   object(3, 3, ObjectType::Key)})
                                 .with("links", {link(4, 2, TowardXPlus, LockedDoor, 1, 0, 2),
                                                 link(2, 4, TowardYPlus, Door, 3, 2, 0)});
    const JsonObject second =
        room(5, 5)
            .with("objects", {object(2, 2, ObjectType::LastWeapon).with("mod", 5)})
            .with("enemies", {enemy(3, 3, 2, 0).with("object", drop(ObjectType::HealingPotion, 4))})
            .with("links", {link(4, 2, TowardXPlus, Door, 2, 0, 2)});
    const JsonObject third = room(5, 5).with("objects", {object(4, 4, ObjectType::Goal)});
    const JsonObject side =
        room(5, 5).with("objects", {object(1, 1, ObjectType::HealingPotion).with("mod", 3)});
    std::vector<Room> rooms;
    EXPECT_TRUE(parseDungeon(dungeon({start, second, third, side}), rooms));
    return rooms;
}

TEST(BroughtHero, ClearsTheRoomsNearerTheStartAndUsesTheKeysItsDoorsTake) {
    const std::vector<Room> rooms = chain();
    std::vector<int> route;
    const HeroValues hero = broughtHero(rooms, 2, &route);
    EXPECT_EQ(route, (std::vector<int>{0, 1, 3}));
    const HeroValues start = startingHero();
    // The weapon replaces the dagger in its place, the armour adds its mod.
    EXPECT_EQ(hero.attack, start.attack - heroStartWeapon.mod + 5);
    EXPECT_EQ(hero.defence, start.defence + 2);
    std::vector<int> carried;
    for (const RoomObject& object : hero.inventory)
        carried.push_back(object.type);
    // The key went into the locked door; the potions from the side room and the enemy's drop.
    EXPECT_EQ(carried, (std::vector<int>{ObjectType::LastWeapon, ObjectType::Armour,
                                         ObjectType::HealingPotion, ObjectType::HealingPotion}));
    EXPECT_EQ(hero.hp, hero.maxHp);
    // The start room brings the hero as every game starts.
    EXPECT_EQ(broughtHero(rooms, 0).inventory.size(), start.inventory.size());
}

TEST(BroughtHero, LevelsUpAsThePlayDoesWithTheMeanDraw) {
    HeroValues hero = startingHero();
    levelUp(hero);
    EXPECT_EQ(hero.level, 2);
    EXPECT_EQ(hero.attack, heroStartAttack + levelUpStatGain);
    const int spread = levelUpHpSpread(heroStartHp);
    EXPECT_EQ(hero.maxHp, heroStartHp + levelUpHpBase(heroStartHp) + (spread - 1) / 2);
    EXPECT_EQ(hero.xpToLevel, heroStartXpToLevel + levelUpXpPerHp * hero.maxHp);
}

} // namespace

namespace {

class HeroOption : public PlayFixture {};

// --room N --hero: the play starts with the brought hero, values and inventory; with a level and
// objects named, with that one.
TEST_F(HeroOption, TheRoomStartsWithTheHeroBroughtOrNamed) {
    using namespace support;
    writeDungeon({room(5, 5)
                      .with("objects", {object(2, 2, ObjectType::Armour).with("mod", 2)})
                      .with("links", {link(4, 2, TowardXPlus, Door, 1, 0, 2)}),
                  room(5, 5)
                      .with("objects", {object(4, 4, ObjectType::Goal)})
                      .with("links", {link(0, 2, TowardXMinus, Door, 0, 4, 2)})});
    RoomPlayScene brought(1, false, 0, 0, nullptr);
    brought.chooseHero(0, {});
    std::string reason;
    ASSERT_TRUE(brought.start(reason)) << reason;
    const HeroValues expected = broughtHero(brought.playState.rooms, 1);
    EXPECT_EQ(brought.playState.room, 1);
    EXPECT_EQ(brought.playState.defence, expected.defence);
    EXPECT_EQ(brought.playState.defence, heroStartDefence + 2);
    EXPECT_EQ(brought.playState.inventory.size(), 2u); // the dagger and the armour

    RoomPlayScene named(1, false, 0, 0, nullptr);
    named.chooseHero(3, {{0, 0, ObjectType::LastWeapon, 5}});
    ASSERT_TRUE(named.start(reason)) << reason;
    EXPECT_EQ(named.playState.level, 3);
    EXPECT_EQ(named.playState.attack,
              heroStartAttack + 2 * levelUpStatGain - heroStartWeapon.mod + 5);
    EXPECT_EQ(named.playState.hp, named.playState.maxHp);
}

} // namespace

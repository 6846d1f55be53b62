/*
 * Plays small one-room dungeons through scripted keys and checks what happens when the hero walks
 * onto an object or drinks a potion. Each test builds its room, starts a game, sets inventory or
 * hit points directly where it needs to, then holds keys and runs steps. The outcome is read back
 * from the play state, the room and the sounds the fixture recorded. Items put straight into the
 * inventory skip the pickup code, so they leave attack and defence as they were.
 */
#include "PlayFixture.h"

#include "app/SoundId.h"

namespace {

using Held = ScriptedControls::Held;
using namespace support; // the dungeon builders

// A 7 x 7 room with one object on (2, 0), next to where the hero starts.
JsonObject roomWithObject(int type, int mod) {
    return room(7, 7).with("objects", {object(2, 0, type).with("mod", mod)});
}

// Keeps the inventory order, so a comparison also catches an item that landed in the wrong slot.
std::vector<std::pair<int, int>> carried(const std::vector<RoomObject>& inventory) {
    std::vector<std::pair<int, int>> result;
    for (const RoomObject& object : inventory)
        result.emplace_back(object.type, object.mod);
    return result;
}

// The hero steps right from (1, 0) onto the object at (2, 0).
struct PickupCase {
    // Becomes part of the test's name, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::pair<int, int>> before; // the inventory, as (type, mod)
    int type, mod;
    std::vector<std::pair<int, int>> after;
    // Totals after the pickup, not changes. A game starts with attack 2 and defence 1, as the key
    // case shows.
    int attack, defence;
};

class Pickups : public PlayFixture, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(Pickups, TakenByType) {
    const PickupCase& c = GetParam();
    startGame({roomWithObject(c.type, c.mod)});
    // A new game already carries one item, which would upset the exact comparison below.
    play().inventory.clear();
    for (const auto& [type, mod] : c.before)
        play().inventory.push_back({0, 0, type, mod});
    controls->held.right = true;
    // A single step covers the move, the pickup and the refresh of the status texts.
    steps(1);

    EXPECT_EQ(play().x, 2);
    EXPECT_EQ(carried(play().inventory), c.after);
    EXPECT_EQ(play().attack, c.attack);
    EXPECT_EQ(play().defence, c.defence);
    EXPECT_EQ(textOf(play().statusTexts[1]), std::to_string(c.attack));
    EXPECT_EQ(textOf(play().statusTexts[2]), std::to_string(c.defence));
    EXPECT_EQ(sounds, (std::vector<int>{SoundId::Move, SoundId::Take}));
    EXPECT_TRUE(currentRoom().objects.empty());
    // The cell's entry must go back to -1 together with the removal from the list, or it would
    // still point at an object.
    EXPECT_EQ(currentRoom().objectAt[2], -1);
    EXPECT_EQ(currentRoom().heroX, 2);
}

const std::vector<std::pair<int, int>> sword{{6, 2}};

// New armour takes the slot of the old one and defence changes by the difference: 1 - 2 + 5 = 4
// for the replacement, 1 - 4 + 1 = -2 for the weaker one, whose predecessor never added its 4. A
// weapon is replaced even by a weaker one. Types 5 and 9 add a flat 1, whatever their mod.
INSTANTIATE_TEST_SUITE_P(
    Play, Pickups,
    ::testing::Values(PickupCase{"Key", sword, 0, 0, {{6, 2}, {0, 0}}, 2, 1},
                      PickupCase{"HealingPotion", sword, 1, 5, {{6, 2}, {1, 5}}, 2, 1},
                      PickupCase{"HarmfulPotion", sword, 2, -3, {{6, 2}, {2, -3}}, 2, 1},
                      PickupCase{"FirstArmour", sword, 3, 2, {{6, 2}, {3, 2}}, 2, 3},
                      PickupCase{"ArmourReplacedInPlace",
                                 {{6, 2}, {3, 2}, {0, 0}},
                                 4,
                                 5,
                                 {{6, 2}, {4, 5}, {0, 0}},
                                 2,
                                 4},
                      PickupCase{"WeakerArmour", {{3, 4}, {6, 2}}, 3, 1, {{3, 1}, {6, 2}}, 2, -2},
                      PickupCase{"DefenceBonus", sword, 5, 9, {{6, 2}, {5, 9}}, 2, 2},
                      PickupCase{"WeakerWeapon", {{0, 0}, {6, 2}}, 7, 1, {{0, 0}, {7, 1}}, 1, 1},
                      PickupCase{"StrongerWeapon", sword, 8, 5, {{8, 5}}, 5, 1},
                      PickupCase{"StrengthBonus", sword, 9, 0, {{6, 2}, {9, 0}}, 3, 2},
                      PickupCase{"UnknownType", sword, 42, 1, {{6, 2}, {42, 1}}, 2, 1},
                      PickupCase{"NegativeType", sword, -3, 1, {{6, 2}, {-3, 1}}, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class PickupRules : public PlayFixture {};

TEST_F(PickupRules, GoalSwitchesToTheEndingWithoutTaking) {
    startGame({roomWithObject(ObjectType::Goal, 0)});
    controls->held.right = true;
    steps(1);
    EXPECT_EQ(scene->current, &scene->endState);
    // The key that led onto the goal is still held, and the lock keeps it from acting on the
    // ending.
    EXPECT_TRUE(scene->endState.inputLock);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Move});
    EXPECT_EQ(currentRoom().objects.size(), 1u);
    // The room's record of the hero is not brought up to date when the goal ends the game.
    EXPECT_EQ(currentRoom().heroX, 1);
    EXPECT_EQ(play().inventory.size(), 1u);
}

TEST_F(PickupRules, FullInventoryWalksOverObjectsAndTheGoal) {
    startGame({room(7, 7).with("objects", {object(2, 0, ObjectType::Key).with("mod", 0),
                                           object(3, 0, ObjectType::Goal).with("mod", 0)})});
    // With the item every game starts with, this makes eight, a full inventory.
    for (int i = 0; i < 7; ++i)
        play().inventory.push_back({0, 0, 5, 0});
    tap(&Held::right);
    tap(&Held::right);
    EXPECT_EQ(play().x, 3);
    EXPECT_EQ(scene->current, &scene->playState);
    EXPECT_EQ(play().inventory.size(), 8u);
    EXPECT_EQ(currentRoom().objects.size(), 2u);
    EXPECT_EQ(sounds, (std::vector<int>{SoundId::Move, SoundId::Move}));
}

TEST_F(PickupRules, PotionsAreDrunkInInventoryOrder) {
    startGame({room(7, 7)});
    play().inventory = {{0, 0, 6, 2}, {0, 0, 2, -3}, {0, 0, 1, 5}};
    controls->held.fire = true;
    controls->held.right = true; // drinking ends the step: no move
    steps(1);
    // The harmful potion lies before the healing one, so it goes first: 10 - 3 = 7.
    EXPECT_EQ(play().hp, 7);
    EXPECT_EQ(play().x, 1);
    EXPECT_TRUE(play().inputLock);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Error});
    EXPECT_EQ(popupTexts(), std::vector<std::string>{"-3"});
    EXPECT_EQ(textOf(play().statusTexts[0]), "07/10");
    EXPECT_EQ(carried(play().inventory), (std::vector<std::pair<int, int>>{{6, 2}, {1, 5}}));

    controls->release();
    steps(1);
    tap(&Held::fire);
    EXPECT_EQ(play().hp, 10); // never above the maximum
    EXPECT_EQ(sounds.back(), SoundId::Potion);
    // The popup shows the potion's own value, though only 3 of the 5 points fit: 7 + 5 is cut to
    // 10.
    EXPECT_EQ(popupTexts().back(), "+5");
    EXPECT_EQ(play().inventory.size(), 1u);

    // Nothing left to drink: fire does nothing.
    sounds.clear();
    controls->held.fire = true;
    steps(1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(play().inputLock);
}

struct PotionCase {
    const char* name;
    int hpBefore;
    int type, mod;
    int hpAfter;
};

class PotionLimits : public PlayFixture, public ::testing::WithParamInterface<PotionCase> {};

// Only the healing potion is capped at 10. A harmful one stops at zero, but with a positive mod it
// adds without a cap: 10 + 5 = 15.
TEST_P(PotionLimits, KeepHitPointsInRange) {
    const PotionCase& c = GetParam();
    startGame({room(7, 7)});
    play().hp = c.hpBefore;
    play().inventory.push_back({0, 0, c.type, c.mod});
    controls->held.fire = true;
    steps(1);
    EXPECT_EQ(play().hp, c.hpAfter);
}

INSTANTIATE_TEST_SUITE_P(Play, PotionLimits,
                         ::testing::Values(PotionCase{"HealingCappedAtMaximum", 8, 1, 5, 10},
                                           PotionCase{"HealingBelowMaximum", 3, 1, 5, 8},
                                           PotionCase{"HarmfulStopsAtZero", 2, 2, -9, 0},
                                           PotionCase{"HarmfulPositiveGoesPastMaximum", 10, 2, 5,
                                                      15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupRules, HarmfulPotionCanKill) {
    startGame({room(7, 7)});
    play().hp = 2;
    play().inventory.push_back({0, 0, 2, -2});
    controls->held.fire = true;
    // The first step drinks and brings hit points to 2 - 2 = 0; the second notices the death.
    steps(2);
    EXPECT_EQ(sounds, (std::vector<int>{SoundId::Error, SoundId::Dead}));
    EXPECT_NE(play().deadText, nullptr);
}

} // namespace

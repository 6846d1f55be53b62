// Pick-ups and fights with values at the int limits: the hero's sums stop at the limits instead of
// overflowing (the sanitizer build fails any overflow on the way), and the status shows them.

#include "PlayFixture.h"

#include "play/FormatNumber.h"

#include <climits>

namespace {

using Held = ScriptedControls::Held;
using namespace support; // the dungeon builders

struct LimitCase {
    const char* name;
    std::vector<std::pair<int, int>> objects; // (type, mod), lying from (2, 0) rightwards
    bool drink;                               // then fire once
    int attack, defence, hp;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

// A 7 x 7 room with the objects, given as (type, mod), in a row from (2, 0) rightwards.
JsonObject roomWithObjects(const std::vector<std::pair<int, int>>& objects) {
    std::vector<JsonObject> row;
    int x = 2;
    for (const auto& [type, mod] : objects)
        row.push_back(object(x++, 0, type).with("mod", mod));
    return room(7, 7).with("objects", row);
}

// A 7 x 7 room with an enemy of the toughest kind (type 2) on (4, 3), facing left.
const JsonObject roomWithEnemy =
    room(7, 7).with("enemies", {emptyHandedEnemy(4, 3, 2, TowardXMinus)});

class PickupAtIntLimits : public PlayFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PickupAtIntLimits, SumsStopAtTheLimits) {
    const LimitCase& c = GetParam();
    startGame({roomWithObjects(c.objects)});
    for (std::size_t i = 0; i < c.objects.size(); ++i)
        tap(&Held::right);
    ASSERT_TRUE(currentRoom().objects.empty()) << "every object should be taken";
    if (c.drink)
        tap(&Held::fire);

    EXPECT_EQ(play().attack, c.attack);
    EXPECT_EQ(play().defence, c.defence);
    EXPECT_EQ(play().hp, c.hp);
    EXPECT_EQ(textOf(play().statusTexts[1]), formatNumber(c.attack, 0, 4));
    EXPECT_EQ(textOf(play().statusTexts[2]), formatNumber(c.defence, 0, 4));
}

// The hero starts with attack 2 (a weapon of mod 2), defence 1 and 10 of 10 hit points.
INSTANTIATE_TEST_SUITE_P(
    Play, PickupAtIntLimits,
    ::testing::Values(
        LimitCase{"ArmourOfIntMax", {{3, INT_MAX}}, false, 2, INT_MAX, 10},
        LimitCase{
            "ArmourBelowIntMaxThenDefenceBonus", {{3, INT_MAX - 1}, {5, 0}}, false, 2, INT_MAX, 10},
        LimitCase{
            "ArmourOfIntMaxReplacedByIntMin", {{3, INT_MAX}, {4, INT_MIN}}, false, 2, INT_MIN, 10},
        LimitCase{"WeaponOfIntMin", {{7, INT_MIN}}, false, INT_MIN, 1, 10},
        LimitCase{"WeaponOfIntMaxThenStrengthBonus", {{7, INT_MAX}, {9, 0}}, false, INT_MAX, 2, 10},
        LimitCase{"HealingPotionOfIntMax", {{1, INT_MAX}}, true, 2, 1, 10},
        LimitCase{"HarmfulPotionOfIntMax", {{2, INT_MAX}}, true, 2, 1, INT_MAX},
        LimitCase{"HarmfulPotionOfIntMin", {{2, INT_MIN}}, true, 2, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class FightAtIntLimits : public PlayFixture {};

TEST_F(FightAtIntLimits, AnAttackOfIntMaxKills) {
    startGame({roomWithEnemy});
    placeHero(3, 3, 2);
    play().attack = INT_MAX;
    play().attackTimer = static_cast<float>(heroAttackDelay);
    controls->held.right = true;
    steps(1);
    EXPECT_EQ(currentRoom().enemies[0].hp, 0);
    EXPECT_EQ(currentRoom().enemies[0].dir, 4);
}

TEST_F(FightAtIntLimits, ADefenceOfIntMinIsKilledByTheFirstHit) {
    startGame({roomWithEnemy});
    placeHero(3, 3, 2);
    steps(1);
    play().defence = INT_MIN;
    Enemy& enemy = currentRoom().enemies[0];
    enemy.moveTimer = static_cast<float>(enemyMoveDelay);
    enemy.attackTimer = static_cast<float>(enemyAttackDelay);
    steps(1);
    EXPECT_EQ(play().hp, 0);
}

} // namespace

/*
 * Plays fights and chases step by step in small rooms and checks positions, timers, hit points,
 * sounds and popups. The random outcomes are predicted: a test seeds std::rand, records the coming
 * draws, works out the result with the combat formula, then seeds again with the same number and
 * lets the game make the same draws. Timers are either filled by hand, to make an attack fall in a
 * chosen step, or left to run, to measure their length. The tests share one room and one hero per
 * game, so loops over seeds restore hit points, timers, sounds and popups first.
 */
#include "PlayFixture.h"

#include "app/SoundId.h"
#include "play/FormatNumber.h"

#include <cstdlib>

namespace {

using Held = ScriptedControls::Held;
using namespace support; // the dungeon builders

// The draws an attack makes after std::srand(seed), and the one that follows them.
struct Rolls {
    // An attack takes r1 for its damage and r2 against r3 for hit or miss. If next is what
    // std::rand gives afterwards, the attack made exactly three draws.
    int r1, r2, r3, next;
};

// Leaves the generator four draws on, so the caller has to seed it again with the same number
// before the step under test.
Rolls rollsFor(unsigned seed) {
    std::srand(seed);
    Rolls rolls;
    rolls.r1 = std::rand();
    rolls.r2 = std::rand();
    rolls.r3 = std::rand();
    rolls.next = std::rand();
    return rolls;
}

// A 7 x 7 room of floor but for the walls, holding the enemies.
JsonObject roomWith(const std::vector<JsonObject>& enemies,
                    const std::vector<std::pair<int, int>>& walls = {}) {
    return room(7, 7).with("data", tiles(7, 7, walls)).with("enemies", enemies);
}

// A room with one enemy of the kind, on (4, 3) facing left: the neighbour of a hero on (3, 3).
JsonObject roomWithNeighbour(int type) {
    return roomWith({emptyHandedEnemy(4, 3, type, TowardXMinus)});
}

// Its enemy() hides support::enemy inside the tests, so the builder needs its full name there.
class Combat : public PlayFixture {
  protected:
    // The reference points into the current room's own list, so writing through it changes the
    // running game. The index must exist.
    Enemy& enemy(int index = 0) { return currentRoom().enemies[index]; }
    // An enemy ready to act and to attack in the next step.
    void makeReady(Enemy& e) {
        // Both timers are filled to their limits, so the next step need not wait for either.
        e.moveTimer = static_cast<float>(enemyMoveDelay);
        e.attackTimer = static_cast<float>(enemyAttackDelay);
    }
    // Pushes right once with the hero's attack ready.
    void strikeRight() {
        // Filled anew for each push, so a test can strike again without waiting out the delay.
        play().attackTimer = static_cast<float>(heroAttackDelay);
        controls->held.right = true;
        steps(1);
        // Without the release, the steps that follow would go on pushing.
        controls->release();
    }
};

// One enemy, the hero idle: where the enemy goes when its move timer has run out.
struct ChaseCase {
    const char* name;
    int heroX, heroY;
    // enemyDir is where it faces at the start; a turn on the spot counts as acting even when the
    // cell stays the same.
    int enemyX, enemyY, enemyDir;
    std::vector<std::pair<int, int>> walls;
    // The same as the start values when the enemy should wait.
    int expectX, expectY, expectDir;
};

// The parameter comes through WithParamInterface because Combat already brings the test base
// class; TestWithParam would add a second one.
class Chase : public Combat, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(Chase, MovesAfterItsTimer) {
    const ChaseCase& c = GetParam();
    startGame({roomWith({emptyHandedEnemy(c.enemyX, c.enemyY, 1, c.enemyDir)}, c.walls)});
    placeHero(c.heroX, c.heroY, 1);
    // Nothing may change in 65 steps, so the single step below pins the move to the 66th.
    steps(65);
    EXPECT_EQ(enemy().x, c.enemyX);
    EXPECT_EQ(enemy().y, c.enemyY);
    EXPECT_EQ(enemy().dir, c.enemyDir);
    steps(1);
    EXPECT_EQ(enemy().x, c.expectX);
    EXPECT_EQ(enemy().y, c.expectY);
    EXPECT_EQ(enemy().dir, c.expectDir);
    // A move or a turn sets the timer back to zero. An enemy that can do neither keeps its full
    // timer and so may act as soon as the way opens.
    const bool acted = c.expectX != c.enemyX || c.expectY != c.enemyY || c.expectDir != c.enemyDir;
    EXPECT_EQ(enemy().moveTimer == 0.f, acted);
    // 66 steps are too few for an attack, even for the enemies that start beside the hero: the
    // first one comes at step 96.
    EXPECT_EQ(play().hp, 10);
}

// The longer distance picks the axis, and a tie goes to the row: from (3, 3) toward (1, 1) both
// are 2, so it steps to (2, 3). If the row cell is blocked, it tries the cell one row nearer the
// hero: from (4, 3) with a wall on (3, 3) it slips to (3, 2). A blocked column gets no such try,
// so from (3, 4) it just turns to face 0, which still resets the timer. On the hero's own row
// there is no nearer row to slip to, so it waits.
INSTANTIATE_TEST_SUITE_P(
    Play, Chase,
    ::testing::Values(ChaseCase{"AlongTheRow", 1, 3, 5, 3, 1, {}, 4, 3, 3},
                      ChaseCase{"RowFirstOnATie", 1, 1, 3, 3, 1, {}, 2, 3, 3},
                      ChaseCase{"TowardsTheHeroOnTheRight", 5, 3, 2, 3, 1, {}, 3, 3, 2},
                      ChaseCase{"ColumnWhenRowsAreFarther", 3, 0, 4, 4, 1, {}, 4, 3, 0},
                      ChaseCase{"SlipsDiagonally", 1, 1, 4, 3, 3, {{3, 3}}, 3, 2, 3},
                      ChaseCase{"NoSlipOntoAWall", 1, 1, 4, 3, 3, {{3, 3}, {3, 2}}, 4, 3, 3},
                      ChaseCase{"ColumnHasNoSecondTry", 3, 0, 3, 4, 1, {{3, 3}}, 3, 4, 0},
                      ChaseCase{"BlockedOnTheHeroRowWaits", 1, 3, 5, 3, 3, {{4, 3}}, 5, 3, 3},
                      ChaseCase{"StaysNextToTheHero", 3, 3, 4, 3, 3, {}, 4, 3, 3},
                      ChaseCase{"TurnsNextToTheHero", 3, 3, 3, 4, 1, {}, 3, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Combat, NeighbourAttacksOnceEveryNinetySixSteps) {
    startGame({roomWithNeighbour(0)});
    placeHero(3, 3, 2);
    std::vector<int> attackSteps;
    for (int update = 1; update <= 200; ++update) {
        // A hit that leaves the hero alive and a miss each play a sound, so a longer list marks an
        // attack.
        const std::size_t before = sounds.size();
        steps(1);
        if (sounds.size() != before)
            attackSteps.push_back(update);
    }
    // The gap equals the first wait, so the timer restarts from zero after an attack.
    EXPECT_EQ(attackSteps, (std::vector<int>{96, 192}));
    EXPECT_EQ(enemy().x, 4);
    EXPECT_EQ(enemy().y, 3);
}

TEST_F(Combat, EnemyRollsFollowTheFormula) {
    startGame({roomWithNeighbour(2)});
    placeHero(3, 3, 2);
    steps(1);
    bool sawHit = false;
    bool sawMiss = false;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Damage is at most 4 + 4 - 1 = 7, so a hero restored to 10 survives the blow and the
        // silent fatal case stays out of this loop.
        play().hp = 10;
        clearPopups();
        sounds.clear();
        makeReady(enemy());
        // Example: r1 % 5 = 2 gives 2 + 4 - 1 = 5 damage and leaves 5 hit points. It misses when
        // r2 % 5 is 0 and r3 % 2 is 1, about one time in ten.
        const Rolls rolls = rollsFor(seed);
        // Enemy attack 4 against the hero's defence 1.
        const int damage = rolls.r1 % 5 + 4 - 1;
        const bool miss = rolls.r2 % 5 < rolls.r3 % 2;
        std::srand(seed);
        steps(1);
        // Holds for hits and misses alike: a miss uses up the damage roll too.
        EXPECT_EQ(std::rand(), rolls.next) << "seed " << seed;
        if (miss) {
            sawMiss = true;
            EXPECT_EQ(play().hp, 10) << "seed " << seed;
            EXPECT_EQ(sounds, std::vector<int>{SoundId::Miss});
            EXPECT_EQ(popupTexts(), std::vector<std::string>{"MISS!"});
        } else {
            sawHit = true;
            EXPECT_EQ(play().hp, 10 - damage) << "seed " << seed;
            EXPECT_EQ(sounds, std::vector<int>{SoundId::Hit});
            EXPECT_EQ(popupTexts(), std::vector<std::string>{formatNumber(-damage, 0, 4)});
            EXPECT_EQ(textOf(play().statusTexts[0]), formatNumber(10 - damage, 2, 4) + "/10");
        }
        EXPECT_EQ(enemy().attackTimer, 0.f);
    }
    // Guards the loop itself: if the seeds gave one outcome alone, the other branch would go
    // untested.
    EXPECT_TRUE(sawHit);
    EXPECT_TRUE(sawMiss);
}

TEST_F(Combat, HeroRollsFollowTheFormula) {
    startGame({roomWithNeighbour(2)});
    placeHero(3, 3, 2);
    play().attack = 4;
    steps(1);
    bool sawHit = false;
    bool sawMiss = false;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Damage runs from 0 + 4 - 3 = 1 to 4 + 4 - 3 = 5, so 18 hit points outlast the blow and
        // no level-up adds a draw.
        enemy().hp = 18;
        enemy().moveTimer = 0.f; // kept from acting, so that only the hero draws
        enemy().attackTimer = 0.f;
        clearPopups();
        sounds.clear();
        const Rolls rolls = rollsFor(seed);
        // Hero attack 4 against the enemy's defence 3; the first roll divides by 2 * attack.
        const bool miss = rolls.r2 % 8 < rolls.r3 % 4 || rolls.r1 % 5 + 4 - 3 < 1;
        // With r1 % 5 = 3 the damage is 3 + 4 - 3 = 4, leaving 14 hit points.
        const int damage = rolls.r1 % 5 + 4 - 3;
        std::srand(seed);
        strikeRight();
        EXPECT_EQ(std::rand(), rolls.next) << "seed " << seed;
        EXPECT_EQ(play().attackTimer, 0.f);
        if (miss) {
            sawMiss = true;
            EXPECT_EQ(enemy().hp, 18);
            EXPECT_EQ(sounds, std::vector<int>{SoundId::Miss});
            EXPECT_EQ(popupTexts(), std::vector<std::string>{"MISS!"});
        } else {
            sawHit = true;
            EXPECT_EQ(enemy().hp, 18 - damage);
            EXPECT_EQ(sounds, std::vector<int>{SoundId::Hit});
            EXPECT_EQ(popupTexts(), std::vector<std::string>{formatNumber(-damage, 0, 4)});
        }
        // A push can leave the input locked, so a step with no key held comes before the next one.
        steps(1);
    }
    EXPECT_TRUE(sawHit);
    EXPECT_TRUE(sawMiss);
}

TEST_F(Combat, PushIntoNobodyStillSpendsTheAttack) {
    // The cell to the right holds a wall and no enemy.
    startGame({roomWith({}, {{4, 3}})});
    placeHero(3, 3, 2);
    std::srand(5);
    const int expected = std::rand();
    std::srand(5);
    strikeRight();
    EXPECT_EQ(play().attackTimer, 0.f);
    // The first number after the seed is still unused, so a push without a target draws nothing,
    // though it empties the attack timer.
    EXPECT_EQ(std::rand(), expected);
}

TEST_F(Combat, KillLeavesTheDropOverAnEarlierObject) {
    // support::enemy, as the fixture's own enemy() is the room's first enemy.
    startGame({room(7, 7)
                   .with("objects", {object(4, 3, ObjectType::DefenceBonus).with("mod", 0)})
                   .with("enemies", {support::enemy(4, 3, 0, TowardXMinus)
                                         .with("object", drop(ObjectType::HealingPotion, 3))})});
    placeHero(3, 3, 2);
    play().attack = 10;
    // The third roll is then taken modulo 0 + 1 and is 0, and no second roll is below that.
    enemy().defence = 0; // every blow lands
    const Rolls rolls = rollsFor(7);
    // Attack 10 rolls modulo 11 and no defence is taken off, so the damage lies from 10 to 20.
    const int damage = rolls.r1 % 11 + 10;
    std::srand(7);
    strikeRight();

    // Hit points end at 0 while the popup shows the whole rolled damage.
    EXPECT_EQ(enemy().hp, 0);
    // Direction 4 marks the dead enemy.
    EXPECT_EQ(enemy().dir, 4);
    EXPECT_TRUE(play().inputLock);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Hit});
    EXPECT_EQ(popupTexts(), std::vector<std::string>{formatNumber(-damage, 0, 4)});
    EXPECT_EQ(play().xpToLevel, 26);
    ASSERT_EQ(currentRoom().objects.size(), 2u);
    // Cells are numbered row by row, y * width + x, so (4, 3) is 25. The drop was added at index 1
    // and now hides object 0 on that cell.
    EXPECT_EQ(currentRoom().objectAt[3 * 7 + 4], 1);
    EXPECT_EQ(currentRoom().objects[1].type, 1);
    EXPECT_EQ(currentRoom().objects[1].mod, 3);
    EXPECT_EQ(enemy().dropX, 4);
    EXPECT_EQ(enemy().dropY, 3);

    // The dead enemy no longer blocks; the drop comes first, then the earlier object.
    steps(1);
    tap(&Held::right);
    EXPECT_EQ(play().x, 4);
    // The hero already carried one item, so the potion is the second.
    ASSERT_EQ(play().inventory.size(), 2u);
    EXPECT_EQ(play().inventory[1].type, 1);
    // Taking the drop brings the earlier object's index back to the cell; it is collected on the
    // next visit.
    EXPECT_EQ(currentRoom().objectAt[3 * 7 + 4], 0);
    tap(&Held::left);
    tap(&Held::right);
    ASSERT_EQ(play().inventory.size(), 3u);
    EXPECT_EQ(play().inventory[2].type, 5);
    EXPECT_TRUE(currentRoom().objects.empty());
}

struct LevelCase {
    const char* name;
    int xpBefore;
    int maxHpBefore;
};

class LevelUps : public Combat, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelUps, OneLevelPerKillWithTheSurplusKept) {
    const LevelCase& c = GetParam();
    startGame({roomWithNeighbour(1)});
    placeHero(3, 3, 2);
    // The count runs down to the next level: a kill of this enemy takes 12 off, and zero or less
    // gives a level.
    play().xpToLevel = c.xpBefore;
    play().maxHp = c.maxHpBefore;
    play().hp = c.maxHpBefore;
    enemy().hp = 1;
    enemy().defence = 0;
    // Defence 0 makes the blow land and 1 hit point makes it kill, so the fourth draw falls to the
    // level-up.
    const Rolls rolls = rollsFor(11);
    // The level-up draws once more, after the attack's three.
    const int gain = c.maxHpBefore / 2 + rolls.next % std::max(1, c.maxHpBefore / 4);
    std::srand(11);
    strikeRight();

    EXPECT_EQ(play().attack, 3);
    EXPECT_EQ(play().defence, 2);
    EXPECT_EQ(play().maxHp, c.maxHpBefore + gain);
    EXPECT_EQ(play().hp, c.maxHpBefore + gain);
    // The surplus is carried into the new count. From 5 with a maximum of 10 and a gain of 5: 5 -
    // 12 + 4 * 15 = 53.
    EXPECT_EQ(play().xpToLevel, c.xpBefore - 12 + 4 * (c.maxHpBefore + gain));
    EXPECT_EQ(sounds, (std::vector<int>{SoundId::Hit, SoundId::LevelUp}));
    EXPECT_EQ(popupTexts().back(), "Level Up!");
    EXPECT_EQ(textOf(play().statusTexts[1]), "3");
}

// A start of -1000 ends far below zero and still gives one level for the kill. With a maximum of 3
// the gain is 3 / 2 = 1 plus a roll modulo 1, since 3 / 4 is 0, so the maximum becomes 4.
INSTANTIATE_TEST_SUITE_P(Play, LevelUps,
                         ::testing::Values(LevelCase{"ExactlyEnough", 12, 10},
                                           LevelCase{"SurplusCarriesOver", 5, 10},
                                           LevelCase{"NeverTwoLevels", -1000, 10},
                                           LevelCase{"TinyMaximumRollsOnOne", 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Combat, KillBelowTheLevelChangesNoStats) {
    startGame({roomWithNeighbour(0)});
    placeHero(3, 3, 2);
    enemy().hp = 1;
    enemy().defence = 0;
    strikeRight();
    EXPECT_EQ(play().xpToLevel, 26);
    EXPECT_EQ(play().maxHp, 10);
    EXPECT_EQ(play().attack, 2);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Hit});
}

TEST_F(Combat, FatalHitIsSilentAndDeathFollows) {
    startGame({roomWithNeighbour(2)});
    placeHero(3, 3, 2);
    steps(1);
    unsigned seed = 1;
    // Each call seeds anew, so calling it twice per pass reads the same draws.
    while (rollsFor(seed).r2 % 5 < rollsFor(seed).r3 % 2)
        ++seed; // a seed whose enemy attack lands
    // The smallest blow does 3 damage, so the result is cut off at 0.
    play().hp = 1;
    makeReady(enemy());
    std::srand(seed);
    steps(1);
    EXPECT_EQ(play().hp, 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(textOf(play().statusTexts[0]), "00/10");
    // Other attacks set this timer to zero; the fatal one leaves it full. The death sound comes
    // one step later.
    EXPECT_GE(enemy().attackTimer, static_cast<float>(enemyAttackDelay));
    steps(1);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Dead});
}

TEST_F(Combat, ZeroDivisorsRollOnOneWithTheSameDraws) {
    startGame({roomWithNeighbour(2)});
    placeHero(3, 3, 2);
    steps(1);
    // A cursed weapon and armour: 2 * attack, attack + 1 and defence + 1 all reach zero.
    play().attack = -1;
    play().defence = -1;
    // An attack of -1 makes attack + 1 zero, and a remainder by zero is undefined in C++. The push
    // must still make its three draws, and it does no harm.
    Rolls rolls = rollsFor(3);
    std::srand(3);
    strikeRight();
    EXPECT_EQ(std::rand(), rolls.next);
    EXPECT_EQ(enemy().hp, 18);
    steps(1);

    // Now both the enemy's attack + 1 and the hero's defence + 1 are zero.
    enemy().attack = -1;
    makeReady(enemy());
    rolls = rollsFor(4);
    std::srand(4);
    steps(1);
    EXPECT_EQ(std::rand(), rolls.next);
    EXPECT_EQ(play().hp, 10); // -1 damage is a miss
    EXPECT_EQ(sounds.back(), SoundId::Miss);
}

TEST_F(Combat, EnemyFartherAlongTheRowNeverAttacks) {
    // The wall stops the enemy from coming nearer, and on the hero's row it has no slip.
    startGame({roomWith({emptyHandedEnemy(5, 3, 2, TowardXMinus)}, {{4, 3}})});
    placeHero(2, 3, 2);
    // Longer than four attack periods of 96 steps; even a miss would have left a sound.
    steps(400);
    EXPECT_EQ(play().hp, 10);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(enemy().x, 5);
}

TEST_F(Combat, OnlyTheCurrentRoomsEnemiesAct) {
    startGame({room(7, 7), roomWithNeighbour(2)});
    // The hero starts in room 0. Two attack periods pass, yet the timers in room 1 do not even
    // start to count.
    steps(200);
    EXPECT_EQ(play().rooms[1].enemies[0].moveTimer, 0.f);
    EXPECT_EQ(play().rooms[1].enemies[0].attackTimer, 0.f);
}

} // namespace

// The playtest bot on small dungeons, each built around one rule it has to play by.

#include "PlayFixture.h"

#include "tools/bot/PlaytestBot.h"

#include <algorithm>
#include <ostream>

namespace {

using namespace support; // the dungeon builders

constexpr long stepLimit = 20000;

struct Scenario {
    std::string name;
    std::vector<JsonObject> rooms; // the hero starts in room 0 on (1, 0)
    int attack;                    // at the end
    int defence;
    int hp;
};

void PrintTo(const Scenario& c, std::ostream* os) {
    *os << c.name;
}

class BotScenarios : public PlayFixture, public ::testing::WithParamInterface<Scenario> {
  protected:
    // Lets the bot play until the ending, death or the step limit; true when it won. Fails the
    // test if the hero ever carries a potion that harms.
    bool playToTheEnd() {
        PlaytestBot bot;
        return botPlays(bot, stepLimit, [this](long step) {
            const auto& carried = play().inventory;
            EXPECT_TRUE(std::none_of(carried.begin(), carried.end(),
                                     [](const RoomObject& o) { return o.type == 2 && o.mod < 0; }))
                << "took a harmful potion at step " << step;
        });
    }
};

TEST_P(BotScenarios, WinsByTheRules) {
    const Scenario& s = GetParam();
    startGame(s.rooms);
    ASSERT_TRUE(playToTheEnd());
    EXPECT_EQ(play().attack, s.attack);
    EXPECT_EQ(play().defence, s.defence);
    EXPECT_EQ(play().hp, s.hp);
}

// Seven defence bonuses along the bottom row of a 7 x 2 room, the goal above the last.
std::vector<JsonObject> bonusesAndTheGoal() {
    std::vector<JsonObject> objects;
    for (int x = 0; x < 7; ++x)
        objects.push_back(object(x, 1, ObjectType::DefenceBonus).with("mod", 0));
    objects.push_back(object(6, 0, ObjectType::Goal).with("mod", 0));
    return objects;
}

INSTANTIATE_TEST_SUITE_P(
    Bot, BotScenarios,
    ::testing::Values(
        // The straight way down to the goal crosses a harmful potion, the way round on the left a
        // weaker sword: the bot goes round on the right.
        Scenario{
            "WalksAroundWhatItShouldNotCarry",
            {room(3, 3).with("objects", {object(1, 1, ObjectType::HarmfulPotion).with("mod", -3),
                                         object(0, 1, 7).with("mod", 1),
                                         object(1, 2, ObjectType::Goal).with("mod", 0)})},
            2,
            1,
            10},
        // A better weapon and armour off the way are worth the detour.
        Scenario{"TakesBetterGear",
                 {room(3, 3).with("objects", {object(0, 2, ObjectType::LastWeapon).with("mod", 4),
                                              object(2, 0, ObjectType::Armour).with("mod", 2),
                                              object(2, 2, ObjectType::Goal).with("mod", 0)})},
                 4,
                 3,
                 10},
        // The goal lies behind a locked door; the key is in a side room through another door.
        Scenario{"FetchesTheKeyForALockedDoor",
                 {room(3, 1).with("links", {link(2, 0, TowardXPlus, LockedDoor, 1, 0, 0),
                                            link(0, 0, TowardXMinus, Door, 2, 0, 0)}),
                  room(2, 1).with("objects", {object(1, 0, ObjectType::Goal).with("mod", 0)}),
                  room(2, 1)
                      .with("objects", {object(1, 0, ObjectType::Key).with("mod", 0)})
                      .with("links", {link(0, 0, TowardXMinus, Door, 0, 0, 0)})},
                 2,
                 1,
                 10},
        // Seven bonuses and the sword would fill all eight slots, and the goal is not taken with
        // eight objects carried: the bot leaves one bonus lying.
        Scenario{
            "KeepsASlotForTheGoal", {room(7, 2).with("objects", bonusesAndTheGoal())}, 2, 7, 10}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

class BotPotions : public PlayFixture {
  protected:
    // Lets the bot decide and play a few steps in a room with nothing to do but the goal far off.
    void playAWhile(int steps) {
        PlaytestBot bot;
        for (int i = 0; i < steps; ++i) {
            bot.decide(play(), controls->held);
            scene->update();
        }
    }
    const JsonObject quietRoom =
        room(7, 7).with("objects", {object(6, 6, ObjectType::Goal).with("mod", 0)});
};

TEST_F(BotPotions, DrinksAHealingPotionWhenLow) {
    startGame({quietRoom});
    play().hp = 3;
    play().inventory.push_back({0, 0, 1, 5});
    playAWhile(2);
    EXPECT_EQ(play().hp, 8);
    EXPECT_EQ(play().inventory.size(), 1u);
}

// Potions are drunk in inventory order: with a harmful one first, fire would cost hit points the
// hero cannot spare.
TEST_F(BotPotions, LeavesAHarmfulPotionFirstInLineWhileLow) {
    startGame({quietRoom});
    play().hp = 3;
    play().inventory.push_back({0, 0, 2, -2});
    play().inventory.push_back({0, 0, 1, 5});
    playAWhile(6);
    EXPECT_EQ(play().hp, 3);
    EXPECT_EQ(play().inventory.size(), 3u);
}

} // namespace

// The playtest bot on small dungeons, each built around one rule it has to play by.

#include "PlayFixture.h"

#include "tools/bot/PlaytestBot.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr long stepLimit = 20000;

struct Scenario {
    std::string name;
    std::vector<std::string> rooms; // the hero starts in room 0 on (1, 0)
    int attack;                     // at the end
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
        for (long step = 0; step < stepLimit; ++step) {
            if (scene->current == &scene->endState)
                return true;
            if (play().hp <= 0)
                return false;
            bot.decide(play(), controls->held);
            scene->update();
            const auto& carried = play().inventory;
            EXPECT_TRUE(std::none_of(carried.begin(), carried.end(),
                                     [](const RoomObject& o) { return o.type == 2 && o.mod < 0; }))
                << "took a harmful potion at step " << step;
        }
        return false;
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

const std::string goalAt22 = R"({"x": 2, "y": 2, "type": 10, "mod": 0})";

INSTANTIATE_TEST_SUITE_P(
    Bot, BotScenarios,
    ::testing::Values(
        // The straight way down to the goal crosses a harmful potion, the way round on the left a
        // weaker sword: the bot goes round on the right.
        Scenario{"WalksAroundWhatItShouldNotCarry",
                 {R"({"w": 3, "h": 3, "objects": [
                     {"x": 1, "y": 1, "type": 2, "mod": -3},
                     {"x": 0, "y": 1, "type": 7, "mod": 1},
                     {"x": 1, "y": 2, "type": 10, "mod": 0}]})"},
                 2,
                 1,
                 10},
        // A better weapon and armour off the way are worth the detour.
        Scenario{"TakesBetterGear",
                 {R"({"w": 3, "h": 3, "objects": [
                     {"x": 0, "y": 2, "type": 8, "mod": 4},
                     {"x": 2, "y": 0, "type": 3, "mod": 2}, )" +
                  goalAt22 + "]}"},
                 4,
                 3,
                 10},
        // The goal lies behind a locked door; the key is in a side room through another door.
        Scenario{"FetchesTheKeyForALockedDoor",
                 {R"({"w": 3, "h": 1, "links": [
                     {"x": 2, "y": 0, "target": {"room": 1, "x": 0, "y": 0}, "dir": 2, "type": 4},
                     {"x": 0, "y": 0, "target": {"room": 2, "x": 0, "y": 0}, "dir": 3, "type": 3}]})",
                  R"({"w": 2, "h": 1, "objects": [{"x": 1, "y": 0, "type": 10, "mod": 0}]})",
                  R"({"w": 2, "h": 1, "objects": [{"x": 1, "y": 0, "type": 0, "mod": 0}],
                     "links": [{"x": 0, "y": 0, "target": {"room": 0, "x": 0, "y": 0},
                                "dir": 3, "type": 3}]})"},
                 2,
                 1,
                 10},
        // Seven bonuses and the sword would fill all eight slots, and the goal is not taken with
        // eight objects carried: the bot leaves one bonus lying.
        Scenario{"KeepsASlotForTheGoal",
                 {R"({"w": 7, "h": 2, "objects": [
                     {"x": 0, "y": 1, "type": 5, "mod": 0}, {"x": 1, "y": 1, "type": 5, "mod": 0},
                     {"x": 2, "y": 1, "type": 5, "mod": 0}, {"x": 3, "y": 1, "type": 5, "mod": 0},
                     {"x": 4, "y": 1, "type": 5, "mod": 0}, {"x": 5, "y": 1, "type": 5, "mod": 0},
                     {"x": 6, "y": 1, "type": 5, "mod": 0},
                     {"x": 6, "y": 0, "type": 10, "mod": 0}]})"},
                 2,
                 7,
                 10}),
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
    const std::string quietRoom = R"({"w": 7, "h": 7, "objects": [
        {"x": 6, "y": 6, "type": 10, "mod": 0}]})";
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

#include "tools/bot/PlaytestBot.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// About 80 minutes of play at 80 steps per second: far more than a won game takes.
constexpr long maxSteps = 400000;

TEST(PlaytestBot, WinsAtLeastEightOfTenSeedsOfTheShippedDungeon) {
    ASSERT_TRUE(prepareBotGame(VALDRUNE_BUILD_DIR "/data"));
    int won = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const BotResult r = playBotGame(seed, maxSteps);
        won += r.won ? 1 : 0;
        std::printf("seed %2u: %-4s steps %6ld  level %d  hp %d/%d  attack %d  defence %d  "
                    "room %d\n",
                    seed, r.won ? "won" : "lost", r.steps, r.level, r.hp, r.maxHp, r.attack,
                    r.defence, r.room);
    }
    std::printf("won %d of 10\n", won);
    EXPECT_GE(won, 8);
}

} // namespace

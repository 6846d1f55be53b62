/*
 * Checks the hero's movement one key press at a time: single steps, pushes against walls and
 * edges, passages between rooms, diagonals, escape and death. Most tests start a small dungeon,
 * hold a key, run one step and read the play state. Passages, blocked arrivals and diagonals are
 * tables of cases run by one test body each. Facings are numbered 0 up, 1 down, 2 right and 3
 * left, and the input lock is what limits a held key to one action.
 */
#include "PlayFixture.h"

#include "app/SoundId.h"
#include "checks/DungeonCheck.h"
#include "screens/MenuScene.h"

namespace {

using Held = ScriptedControls::Held;
using namespace support; // the dungeon builders

// Shared by several tests, so a test that needs links adds them to a copy.
const JsonObject openRoom = room(7, 7).with("message", "Start");

// A 7 x 7 room of floor but for the walls.
JsonObject walledRoom(const std::vector<std::pair<int, int>>& walls) {
    return room(7, 7).with("data", tiles(7, 7, walls));
}

class PlayMoves : public PlayFixture {};

TEST_F(PlayMoves, OneCellPerPressWhileTheKeyIsHeld) {
    startGame({openRoom});
    controls->held.right = true;
    steps(1);
    EXPECT_EQ(play().x, 2);
    EXPECT_EQ(play().dir, 2);
    EXPECT_TRUE(play().inputLock);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Move});
    EXPECT_EQ(currentRoom().heroX, 2);
    EXPECT_EQ(currentRoom().heroDir, 2);
    // The key is still down, and the lock holds the hero in place for all these steps.
    steps(20);
    EXPECT_EQ(play().x, 2);

    controls->release();
    steps(1);
    EXPECT_FALSE(play().inputLock);
    tap(&Held::down);
    EXPECT_EQ(play().x, 2);
    EXPECT_EQ(play().y, 1);
    EXPECT_EQ(play().dir, 1);
}

TEST_F(PlayMoves, EnemiesWaitWhileAKeyIsHeldAfterAnAction) {
    startGame({room(7, 7).with("enemies", {emptyHandedEnemy(5, 5, 0, TowardYMinus)})});
    controls->held.right = true;
    steps(1); // the enemies' turn comes before the hero's move
    // A reference into the room's list, so it sees later changes to the timers.
    const Enemy& enemy = currentRoom().enemies[0];
    const float moveTimer = enemy.moveTimer;
    steps(200);
    // The first step moved the timers on once, before the hero's move set the lock. From then on
    // they stand still, both at the same value.
    EXPECT_EQ(enemy.moveTimer, moveTimer);
    EXPECT_EQ(enemy.attackTimer, moveTimer);
    EXPECT_EQ(enemy.x, 5);
    EXPECT_EQ(enemy.y, 5);
}

TEST_F(PlayMoves, PushingAnEdgeTurnsAndLocksWithoutMoving) {
    startGame({walledRoom({{0, 0}})});
    controls->held.up = true;
    // The hero is on the top row, so up has nowhere to go. The turn and the lock still happen, but
    // no move sound is played.
    steps(1);
    EXPECT_EQ(play().dir, 0);
    EXPECT_TRUE(play().inputLock);
    EXPECT_EQ(play().x, 1);
    EXPECT_EQ(play().y, 0);
    EXPECT_TRUE(sounds.empty());

    controls->release();
    steps(1);
    tap(&Held::left); // a wall
    EXPECT_EQ(play().dir, 3);
    EXPECT_EQ(play().x, 1);
}

// The timer counts up towards heroAttackDelay. A push against the top edge sets it back to zero
// only when it has reached the delay.
TEST_F(PlayMoves, APushResetsTheAttackTimerOnceItIsReady) {
    startGame({openRoom});
    steps(10);
    controls->held.up = true;
    steps(1);
    EXPECT_GT(play().attackTimer, 0.1f); // not ready yet: left alone
    controls->release();
    // Enough further steps for the timer to reach the delay, with no key held that could reset it.
    steps(65);
    EXPECT_GE(play().attackTimer, static_cast<float>(heroAttackDelay));
    controls->held.up = true;
    steps(1);
    EXPECT_EQ(play().attackTimer, 0.f);
}

// Passages: room 0 leads to room 1, arrival cell (3, 3).
struct PassageCase {
    explicit PassageCase(const char* caseName) : name(caseName) {}

    const char* name;
    int linkX = 0, linkY = 0, linkDir = 0, linkType = 0; // the link out of room 0
    int heroX = 0, heroY = 0, heroDir = TowardYPlus;     // before the press
    std::vector<int> keyMods;                            // keys carried after the weapon
    bool Held::*press = &Held::up;
    bool taken = false;
    int expectDir = 0; // after the press
    std::vector<int> keysLeft;
    int linkTypeAfter = 0;

    // Also sets the expected type after the press to the same value, so becoming() must be chained
    // after this call.
    PassageCase& link(int x, int y, int dir, int type) {
        linkX = x, linkY = y, linkDir = dir, linkType = type, linkTypeAfter = type;
        return *this;
    }
    // The default facing is down, which no case expects after its press except where the arrival
    // itself turns the hero that way.
    PassageCase& hero(int x, int y, int dir = TowardYPlus) {
        heroX = x, heroY = y, heroDir = dir;
        return *this;
    }
    PassageCase& carrying(std::vector<int> mods) {
        keyMods = std::move(mods);
        return *this;
    }
    PassageCase& pressing(bool Held::*key) {
        press = key;
        return *this;
    }
    PassageCase& takenFacing(int dir) {
        taken = true, expectDir = dir;
        return *this;
    }
    PassageCase& staysFacing(int dir) {
        taken = false, expectDir = dir;
        return *this;
    }
    // Without this call the test expects no keys to be left.
    PassageCase& leaving(std::vector<int> keys) {
        keysLeft = std::move(keys);
        return *this;
    }
    PassageCase& becoming(int type) {
        linkTypeAfter = type;
        return *this;
    }
};

class Passages : public PlayFixture, public ::testing::WithParamInterface<PassageCase> {};

// Presses one key beside or on a link and checks everything a passage changes: room, cell, facing,
// message, popups, keys and the link's own type. When the passage is not taken, the hero must only
// have turned.
TEST_P(Passages, TakenAsTheirTypeSays) {
    const PassageCase& c = GetParam();
    startGame({JsonObject(openRoom).with("links",
                                         {link(c.linkX, c.linkY, c.linkDir, c.linkType, 1, 3, 3)}),
               room(7, 7).with("message", "Beyond")});
    placeHero(c.heroX, c.heroY, c.heroDir);
    for (int mod : c.keyMods)
        play().inventory.push_back({0, 0, 0, mod});
    // Stands for a popup from the old room: it is gone after a change of room and stays otherwise.
    play().popupAt(1, 1, "old");
    // The checker's idea of how the hero arrives, which must be the game's.
    const std::vector<Arrival> arrivals = arrivalsInto(play().rooms, 1);

    controls->held.*c.press = true;
    steps(1);

    if (c.taken) {
        ASSERT_EQ(arrivals.size(), 1u);
        EXPECT_EQ(arrivals[0].dir, c.expectDir) << "the checker's arrival facing";
        EXPECT_EQ(play().room, 1);
        EXPECT_EQ(play().x, 3);
        EXPECT_EQ(play().y, 3);
        EXPECT_EQ(play().rooms[1].heroX, 3);
        EXPECT_EQ(play().rooms[1].heroDir, c.expectDir);
        EXPECT_EQ(textOf(play().messageText), "Beyond");
        EXPECT_TRUE(play().popups.empty());
        EXPECT_EQ(sounds.back(), SoundId::Move);
    } else {
        EXPECT_EQ(play().room, 0);
        EXPECT_EQ(play().x, c.heroX);
        EXPECT_EQ(play().y, c.heroY);
        EXPECT_EQ(textOf(play().messageText), "Start");
        EXPECT_EQ(play().popups.size(), 1u);
    }
    EXPECT_EQ(play().dir, c.expectDir);
    std::vector<int> keys;
    for (const RoomObject& object : play().inventory)
        if (object.type == 0)
            keys.push_back(object.mod);
    EXPECT_EQ(keys, c.keysLeft);
    EXPECT_EQ(play().rooms[0].links[0].type, c.linkTypeAfter);
}

// Walk-on and wall passages turn the hero round: a link toward x minus is left facing x plus. Open
// passages and doors keep the link's direction. A locked door uses up the first key carried, so
// {1, 2} leaves {2}, and becomes a plain door. On the link's cell, a key for another direction
// only turns the hero.
const PassageCase passageCases[] = {
    PassageCase{"WalkOnFromTheLeftEdge"}
        .link(2, 0, TowardXMinus, WalkOn)
        .hero(1, 0)
        .pressing(&Held::right)
        .takenFacing(TowardXPlus),
    PassageCase{"WalkOnElsewhere"}
        .link(2, 0, TowardYMinus, WalkOn)
        .hero(1, 0)
        .pressing(&Held::right)
        .takenFacing(TowardYPlus),
    PassageCase{"WallPassageLeftEdge"}
        .link(0, 2, TowardXMinus, Passage)
        .hero(0, 2)
        .pressing(&Held::left)
        .takenFacing(TowardXPlus),
    PassageCase{"WallPassageTopEdge"}
        .link(1, 0, TowardYMinus, Passage)
        .hero(1, 0)
        .pressing(&Held::up)
        .takenFacing(TowardYPlus),
    PassageCase{"OpenPassage"}
        .link(1, 0, TowardYMinus, 0)
        .hero(1, 0)
        .pressing(&Held::up)
        .takenFacing(TowardYMinus),
    PassageCase{"Door"}
        .link(6, 3, TowardXPlus, Door)
        .hero(6, 3)
        .pressing(&Held::right)
        .takenFacing(TowardXPlus),
    PassageCase{"LockedWithoutKey"}
        .link(1, 0, TowardYMinus, LockedDoor)
        .hero(1, 0)
        .pressing(&Held::up)
        .staysFacing(TowardYMinus),
    PassageCase{"LockedWithOneKey"}
        .link(1, 0, TowardYMinus, LockedDoor)
        .hero(1, 0)
        .carrying({1})
        .pressing(&Held::up)
        .takenFacing(TowardYMinus)
        .becoming(Door),
    PassageCase{"LockedUsesFirstKey"}
        .link(1, 0, TowardYMinus, LockedDoor)
        .hero(1, 0)
        .carrying({1, 2})
        .pressing(&Held::up)
        .takenFacing(TowardYMinus)
        .leaving({2})
        .becoming(Door),
    PassageCase{"OtherFacingOnLinkCell"}
        .link(0, 0, TowardYMinus, 0)
        .hero(0, 0)
        .pressing(&Held::left)
        .staysFacing(TowardXMinus),
};

INSTANTIATE_TEST_SUITE_P(Play, Passages, ::testing::ValuesIn(passageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// This passage leaves the lock off, so the same held key acts again on the next step: the hero
// arrives at (0, 3), then walks to (1, 3) and is locked there.
TEST_F(PlayMoves, WalkOnPassageKeepsAHeldKeyWalking) {
    startGame({room(7, 7).with("links", {link(2, 0, TowardXMinus, WalkOn, 1, 0, 3)}), room(7, 7)});
    controls->held.right = true;
    steps(1);
    EXPECT_EQ(play().room, 1);
    EXPECT_FALSE(play().inputLock);
    steps(1);
    EXPECT_EQ(play().x, 1);
    EXPECT_EQ(play().y, 3);
    EXPECT_TRUE(play().inputLock);
}

// An enemy on the arrival cell (3, 3) of room 1, in the way of a hero coming in.
const JsonObject arrivalBlocker = emptyHandedEnemy(3, 3, 1, TowardYPlus);

// The blocker is pushed one cell on in the link's direction when that cell is free, and holds its
// ground otherwise.
struct BlockerCase {
    const char* name;
    int linkDir;
    JsonObject beyond;  // room 1 with its walls and enemies, the blocker first
    int enemyX, enemyY; // where the blocker ends up
};

class ArrivalBlocked : public PlayFixture, public ::testing::WithParamInterface<BlockerCase> {};

// The hero stays in room 0 even when the blocker gives way, since the push uses up the attempt.
// The error sound is the only one heard.
TEST_P(ArrivalBlocked, ErrorAndTheHeroStays) {
    const BlockerCase& c = GetParam();
    // The link lies on the top edge (from (1, 0)) or the left edge (from (0, 1)).
    const bool top = c.linkDir == 0;
    const int linkX = top ? 1 : 0;
    const int linkY = top ? 0 : 1;
    // An open passage (type 0), pushed through.
    startGame({JsonObject(openRoom).with("links", {link(linkX, linkY, c.linkDir, 0, 1, 3, 3)}),
               JsonObject(c.beyond).with("message", "Beyond")});
    // Facing down, away from the link, so the press has to turn the hero as well.
    placeHero(linkX, linkY, 1);
    // Only a text made again shows the changed message.
    play().rooms[0].message = "Again";
    controls->held.*(top ? &Held::up : &Held::left) = true;
    steps(1);

    EXPECT_EQ(play().room, 0);
    EXPECT_EQ(play().x, linkX);
    EXPECT_EQ(play().y, linkY);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Error});
    // The blocker is the first enemy in each case's list. Pushed up it goes from (3, 3) to (3, 2),
    // pushed left to (2, 3).
    const Enemy& blocker = play().rooms[1].enemies[0];
    EXPECT_EQ(blocker.x, c.enemyX);
    EXPECT_EQ(blocker.y, c.enemyY);
    EXPECT_EQ(textOf(play().messageText), "Again");
}

INSTANTIATE_TEST_SUITE_P(
    Play, ArrivalBlocked,
    ::testing::Values(
        BlockerCase{"PushedUp", TowardYMinus, room(7, 7).with("enemies", {arrivalBlocker}), 3, 2},
        BlockerCase{"PushedLeft", TowardXMinus, room(7, 7).with("enemies", {arrivalBlocker}), 2, 3},
        BlockerCase{"WallBehindHolds", TowardYMinus,
                    walledRoom({{3, 2}}).with("enemies", {arrivalBlocker}), 3, 3},
        BlockerCase{
            "EnemyBehindHolds", TowardYMinus,
            room(7, 7).with("enemies", {arrivalBlocker, emptyHandedEnemy(3, 2, 1, TowardYPlus)}), 3,
            3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayMoves, EnemyAtTheEdgeIsNotPushedOffTheGrid) {
    // Up through an open passage (type 0) onto (3, 0), the top row of room 1.
    startGame({room(7, 7).with("links", {link(1, 0, TowardYMinus, 0, 1, 3, 0)}),
               room(7, 7).with("enemies", {emptyHandedEnemy(3, 0, 1, TowardYPlus)})});
    controls->held.up = true;
    steps(1);
    EXPECT_EQ(play().room, 0);
    // A push up from row 0 would lead to row -1, so the enemy holds its ground.
    EXPECT_EQ(play().rooms[1].enemies[0].y, 0);
}

TEST_F(PlayMoves, BlockedWalkOnLeavesTheHeroOnTheSteppedCell) {
    // The link is on the cell next to the hero, so the step onto it and the try to enter room 1
    // fall in the same update.
    startGame({room(7, 7).with("links", {link(2, 0, TowardXPlus, WalkOn, 1, 3, 3)}),
               room(7, 7).with("enemies", {arrivalBlocker})});
    controls->held.right = true;
    steps(1);
    EXPECT_EQ(play().room, 0);
    EXPECT_EQ(play().x, 2);
    // The step itself counts, though the passage failed: the room remembers the new cell. The
    // error sound takes the place of the move sound.
    EXPECT_EQ(currentRoom().heroX, 2);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Error});
    // Pushed one cell in the link's direction, from x = 3 to 4.
    EXPECT_EQ(play().rooms[1].enemies[0].x, 4);
}

// Two perpendicular directions: a diagonal step only onto a free diagonal cell.
struct DiagonalCase {
    const char* name;
    std::vector<std::pair<int, int>> walls;
    int heroX, heroY;
    bool Held::*first;
    bool Held::*second;
    int expectX, expectY, expectDir;
};

class Diagonals : public PlayFixture, public ::testing::WithParamInterface<DiagonalCase> {};

// Both keys are held before the single step, so they are read together. The facing follows the
// sideways key in each case, and the lock is set whether or not the hero moved.
TEST_P(Diagonals, StepOnlyOntoAFreeDiagonal) {
    const DiagonalCase& c = GetParam();
    startGame({walledRoom(c.walls)});
    placeHero(c.heroX, c.heroY, 1);
    controls->held.*c.first = true;
    controls->held.*c.second = true;
    steps(1);
    EXPECT_EQ(play().x, c.expectX);
    EXPECT_EQ(play().y, c.expectY);
    EXPECT_EQ(play().dir, c.expectDir);
    EXPECT_TRUE(play().inputLock);
}

// From (3, 3), down and right lead to (4, 4), unless a wall is there. From row 6, down and left
// would give (2, 7), and from row 0, up and right would give (4, -1). Both are off the grid, so
// the hero only turns.
INSTANTIATE_TEST_SUITE_P(
    Play, Diagonals,
    ::testing::Values(
        DiagonalCase{"FreeDiagonal", {}, 3, 3, &Held::down, &Held::right, 4, 4, 2},
        DiagonalCase{"WallOnDiagonal", {{4, 4}}, 3, 3, &Held::down, &Held::right, 3, 3, 2},
        DiagonalCase{"DiagonalBelowTheBottom", {}, 3, 6, &Held::down, &Held::left, 3, 6, 3},
        DiagonalCase{"DiagonalAboveTheTop", {}, 3, 0, &Held::up, &Held::right, 3, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayMoves, EscapeRequestsAFreshMenu) {
    startGame({openRoom});
    // With the controls disabled, a held escape has no effect. Once they are enabled, the same
    // key, never let go, asks for the menu.
    controls->enabled = false;
    controls->held.escape = true;
    steps(1);
    EXPECT_EQ(pending(), nullptr);
    controls->enabled = true;
    steps(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(pending()), nullptr);
}

TEST_F(PlayMoves, DeathShowsTheBannerThenReturnsToTheMenu) {
    startGame({openRoom});
    play().hp = 0;
    // Both keys stay down for the whole test, to show that a dead hero neither walks nor leaves
    // early.
    controls->held.escape = true;
    controls->held.right = true;
    steps(1);
    ASSERT_NE(play().deadText, nullptr);
    EXPECT_EQ(textOf(play().deadText), "- You are DEAD -");
    EXPECT_EQ(play().deadText->getPosition(), sf::Vector2f(128 - 48, 88));
    // The room's record takes the value 4, outside the four walking facings, while the play's own
    // facing stays as it was.
    EXPECT_EQ(currentRoom().heroDir, 4);
    EXPECT_EQ(play().dir, 1);

    // With the step above this makes 481 steps, and no menu has been asked for yet; the next step
    // asks for it. The single entry in the list shows that the death sound is not repeated while
    // the banner is up.
    steps(480);
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Dead});
    EXPECT_EQ(play().x, 1);
    EXPECT_EQ(pending(), nullptr);
    steps(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(pending()), nullptr);
}

} // namespace

// Every event that makes a sound, with the sounds it plays, in one table: each row makes its event
// happen through the real menus, intro and play state and hears what the game asks to play (the
// game's sound listener records every request, device or none). A sound that stops playing, or
// plays on another event, fails its row; a sound no row plays fails the last test, so a new
// sound comes with the row of the event it is for.

#include "PlayFixture.h"

#include "app/SoundId.h"
#include "dungeon/EnemyKinds.h"
#include "screens/MenuScene.h"

#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>

namespace {

using namespace support; // the dungeon builders
using Held = ScriptedControls::Held;

class SoundEvents;

struct SoundEvent {
    const char* name;
    std::vector<int> sounds; // what the event plays, in order
    // Makes the event happen once, calling heard() just before it, so that only its own sounds
    // are left to compare.
    std::function<void(SoundEvents&)> happen;
};

void PrintTo(const SoundEvent& e, std::ostream* out) {
    *out << e.name;
}

class SoundEvents : public PlayFixture, public ::testing::WithParamInterface<SoundEvent> {
  public:
    // The rows drive the fixture from outside it.
    using PlayFixture::clearPopups;
    using PlayFixture::controls;
    using PlayFixture::currentRoom;
    using PlayFixture::newScene;
    using PlayFixture::placeHero;
    using PlayFixture::play;
    using PlayFixture::popupTexts;
    using PlayFixture::scene;
    using PlayFixture::startGame;
    using PlayFixture::steps;
    using PlayFixture::tap;
    using PlayFixture::writeDungeon;

    // From here on, only the event's sounds count.
    void heard() { sounds.clear(); }

    // The title menu, started as the game starts it, its keys let go.
    MainState& openMenu() {
        menu = std::make_unique<MenuScene>();
        EXPECT_TRUE(menu->init());
        controls->release();
        menu->update();
        return menu->mainState;
    }
    void tapInMenu(bool Held::*key) {
        controls->held.*key = true;
        menu->update();
        controls->release();
        menu->update();
    }

    // A 5 x 5 room with the hero in the middle facing right and the given things in it.
    void playIn(std::vector<JsonObject> enemies, std::vector<JsonObject> objects = {},
                std::vector<JsonObject> links = {}, int rooms = 1) {
        std::vector<JsonObject> dungeonRooms{room(5, 5)
                                                 .with("enemies", std::move(enemies))
                                                 .with("objects", std::move(objects))
                                                 .with("links", std::move(links))};
        for (int r = 1; r < rooms; ++r)
            dungeonRooms.push_back(room(5, 5));
        startGame(dungeonRooms);
        placeHero(2, 2, TowardXPlus);
    }
    Enemy& enemy() { return currentRoom().enemies[0]; }

    // A slime right of the hero that cannot move or strike yet, the hero ready to strike it.
    void slimeToStrike() {
        playIn({emptyHandedEnemy(3, 2, 0, TowardXMinus)});
        play().attackTimer = static_cast<float>(heroAttackDelay);
    }
    // Repeats the set-up and the blow over seeds until a blow misses or lands, as asked.
    void blowThat(bool misses, const std::function<void()>& setUp,
                  const std::function<void()>& blow) {
        for (unsigned seed = 1; seed <= 200; ++seed) {
            setUp();
            clearPopups();
            std::srand(seed);
            heard();
            blow();
            const std::vector<std::string> texts = popupTexts();
            ASSERT_FALSE(texts.empty()) << "no blow with seed " << seed;
            if ((texts[0] == "MISS!") == misses)
                return;
        }
        ADD_FAILURE() << "no seed gave the blow wanted";
    }
    void heroStrikes() { tap(&Held::right); }
    void enemyStrikes() {
        enemy().moveTimer = static_cast<float>(enemyMoveDelay);
        enemy().attackTimer = static_cast<float>(enemyAttackDelay);
        steps(1);
    }

    std::unique_ptr<MenuScene> menu;
};

using S = SoundId::Id;
const SoundEvent soundEvents[] = {
    {"MenuHighlightMoves",
     {S::Move},
     [](SoundEvents& f) {
         f.openMenu();
         f.heard();
         f.tapInMenu(&Held::down);
     }},
    {"MenuEntryChosen",
     {S::Move},
     [](SoundEvents& f) {
         f.openMenu();
         f.tapInMenu(&Held::down);
         f.tapInMenu(&Held::down); // "Credits"
         f.heard();
         f.tapInMenu(&Held::fire);
         EXPECT_EQ(f.menu->current, &f.menu->creditsState);
     }},
    {"CreditsLeft",
     {S::Move},
     [](SoundEvents& f) {
         f.openMenu();
         f.tapInMenu(&Held::down);
         f.tapInMenu(&Held::down);
         f.tapInMenu(&Held::fire);
         f.heard();
         f.tapInMenu(&Held::fire);
         EXPECT_EQ(f.menu->current, &f.menu->mainState);
     }},
    {"IntroLeft",
     {S::Move},
     [](SoundEvents& f) {
         f.writeDungeon({room(3, 3)});
         f.scene = f.newScene();
         ASSERT_TRUE(f.scene);
         f.steps(1);
         f.heard();
         f.tap(&Held::fire);
         EXPECT_EQ(f.scene->current, &f.scene->playState);
     }},
    {"HeroWalks",
     {S::Move},
     [](SoundEvents& f) {
         f.playIn({});
         f.heard();
         f.tap(&Held::down);
     }},
    {"HeroTakesAnObject",
     {S::Move, S::Take},
     [](SoundEvents& f) {
         f.playIn({}, {object(2, 3, ObjectType::DefenceBonus).with("mod", 1)});
         f.heard();
         f.tap(&Held::down);
     }},
    {"HeroTakesAPassage",
     {S::Move},
     [](SoundEvents& f) {
         f.playIn({}, {}, {link(4, 2, TowardXPlus, Passage, 1, 0, 2)}, 2);
         f.placeHero(4, 2, TowardXPlus);
         f.heard();
         f.tap(&Held::right);
         EXPECT_EQ(f.play().room, 1);
     }},
    {"LockedDoorOpens",
     {S::Move},
     [](SoundEvents& f) {
         f.playIn({}, {}, {link(4, 2, TowardXPlus, LockedDoor, 1, 0, 2)}, 2);
         f.play().inventory.push_back(RoomObject{0, 0, ObjectType::Key, 0});
         f.placeHero(4, 2, TowardXPlus);
         f.heard();
         f.tap(&Held::right);
         EXPECT_EQ(f.play().room, 1);
     }},
    {"PassageBlockedByAnEnemy",
     {S::Error},
     [](SoundEvents& f) {
         f.startGame({room(5, 5).with("links", {link(4, 2, TowardXPlus, Passage, 1, 0, 2)}),
                      room(5, 5).with("enemies", {emptyHandedEnemy(0, 2, 0, TowardXMinus)})});
         f.placeHero(4, 2, TowardXPlus);
         f.heard();
         f.tap(&Held::right);
         EXPECT_EQ(f.play().room, 0);
     }},
    {"HealingPotionDrunk",
     {S::Potion},
     [](SoundEvents& f) {
         f.playIn({});
         f.play().inventory.push_back(RoomObject{0, 0, ObjectType::HealingPotion, 3});
         f.heard();
         f.tap(&Held::fire);
     }},
    {"HarmfulPotionDrunk",
     {S::Error},
     [](SoundEvents& f) {
         f.playIn({});
         f.play().inventory.push_back(RoomObject{0, 0, ObjectType::HarmfulPotion, -1});
         f.heard();
         f.tap(&Held::fire);
     }},
    {"HeroBlowLands",
     {S::Hit},
     [](SoundEvents& f) {
         f.blowThat(
             false, [&] { f.slimeToStrike(); }, [&] { f.heroStrikes(); });
     }},
    {"HeroBlowMisses",
     {S::Miss},
     [](SoundEvents& f) {
         f.blowThat(
             true, [&] { f.slimeToStrike(); }, [&] { f.heroStrikes(); });
     }},
    {"EnemyBlowLands",
     {S::Hit},
     [](SoundEvents& f) {
         f.blowThat(
             false, [&] { f.playIn({emptyHandedEnemy(3, 2, 0, TowardXMinus)}); },
             [&] { f.enemyStrikes(); });
     }},
    {"EnemyBlowMisses",
     {S::Miss},
     [](SoundEvents& f) {
         f.blowThat(
             true, [&] { f.playIn({emptyHandedEnemy(3, 2, 0, TowardXMinus)}); },
             [&] { f.enemyStrikes(); });
     }},
    {"KillLevelsTheHeroUp",
     {S::Hit, S::LevelUp},
     [](SoundEvents& f) {
         f.blowThat(
             false,
             [&] {
                 f.slimeToStrike();
                 f.enemy().hp = 1;
                 f.play().xpToLevel = 1;
             },
             [&] { f.heroStrikes(); });
         EXPECT_GT(f.play().level, 1);
     }},
    {"HeroDies",
     {S::Dead},
     [](SoundEvents& f) {
         f.playIn({});
         f.play().hp = 0;
         f.heard();
         f.steps(1);
     }},
};

TEST_P(SoundEvents, PlaysItsSounds) {
    GetParam().happen(*this);
    EXPECT_EQ(sounds, GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Events, SoundEvents, ::testing::ValuesIn(soundEvents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundEventTable, EverySoundHasAnEvent) {
    std::set<int> played;
    for (const SoundEvent& event : soundEvents)
        played.insert(event.sounds.begin(), event.sounds.end());
    for (int id = 0; id < soundCount; ++id)
        EXPECT_EQ(played.count(id), 1u) << "no event plays sound " << id << " ("
                                        << asset::soundStems[static_cast<std::size_t>(id)] << ")";
}

} // namespace

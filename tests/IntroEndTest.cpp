/*
 * Drives the intro, the ending and the start from the menu on one small room, by setting held
 * controls and stepping the scene. Both screens share a rule: they open with an input lock that
 * goes only in a step that sees fire released while the controls are enabled, so a press carried
 * over from the screen before does nothing. openIntro stops at the first screen and reachEnding
 * plays through to the last; the tests then read the current state, the pending scene and the
 * sounds heard.
 */
#include "PlayFixture.h"

#include "app/SoundId.h"
#include "screens/MenuScene.h"

namespace {

using namespace support; // the dungeon builders

// The goal one step right of the start, a key one step down.
const JsonObject goalRoom = room(7, 7)
                                .with("message", "Hall")
                                .with("objects", {object(2, 0, ObjectType::Goal).with("mod", 0),
                                                  object(1, 1, ObjectType::Key).with("mod", 0)});

class IntroAndEnding : public PlayFixture {
  protected:
    // A fresh game with the intro showing.
    void openIntro() {
        writeDungeon({goalRoom});
        scene = newScene();
        ASSERT_TRUE(scene);
        ASSERT_EQ(scene->current, &scene->introState);
    }
    // Plays from the intro onto the goal with fire still held.
    void reachEnding() {
        startGame({goalRoom});
        steps(1);
        controls->held.right = true;
        controls->held.fire = true;
        scene->update();
        ASSERT_EQ(scene->current, &scene->endState);
        // Drops what was heard on the way, so that a test can check that leaving the ending makes
        // no sound.
        sounds.clear();
    }
};

TEST_F(IntroAndEnding, TheFireThatStartedTheGameDoesNotSkipTheIntro) {
    openIntro();
    // The play state waits in states beneath the intro; when the intro ends it becomes current and
    // states is left empty.
    EXPECT_EQ(scene->states, std::vector<State*>{&scene->playState});
    controls->held.fire = true;
    steps(5);
    EXPECT_EQ(scene->current, &scene->introState);

    // One step with fire up lifts the lock, so the next press counts.
    controls->release();
    steps(1);
    controls->held.fire = true;
    steps(1);
    EXPECT_EQ(scene->current, &scene->playState);
    EXPECT_TRUE(scene->states.empty());
    EXPECT_EQ(sounds, std::vector<int>{SoundId::Move});
    // The same press does nothing in play.
    EXPECT_TRUE(scene->playState.inputLock);
    // Fire is still down from the press that closed the intro, so the lock of the play state holds
    // however many steps pass.
    steps(3);
    EXPECT_TRUE(scene->playState.inputLock);
}

TEST_F(IntroAndEnding, IntroWatchesOnlyFire) {
    openIntro();
    controls->held.up = true;
    controls->held.right = true;
    controls->held.escape = true;
    steps(3);
    EXPECT_EQ(scene->current, &scene->introState);
    // The other keys neither keep the lock nor end the intro: fire was up during these steps,
    // which is enough to lift it.
    EXPECT_FALSE(scene->introState.inputLock);
    EXPECT_EQ(pending(), nullptr);
    controls->held.fire = true;
    steps(1);
    EXPECT_EQ(scene->current, &scene->playState);
}

TEST_F(IntroAndEnding, WithoutFocusTheIntroKeepsItsLock) {
    openIntro();
    // Fire is up in these steps too, but with the controls disabled that does not count as a
    // release. The press that comes with the returning focus therefore finds the lock still on.
    controls->enabled = false;
    steps(3);
    EXPECT_TRUE(scene->introState.inputLock);
    controls->enabled = true;
    controls->held.fire = true;
    steps(1);
    EXPECT_EQ(scene->current, &scene->introState);
}

TEST_F(IntroAndEnding, IntroTextSitsAtTheBottom) {
    openIntro();
    ASSERT_NE(scene->introState.pressEnter, nullptr);
    EXPECT_EQ(textOf(scene->introState.pressEnter), "Press Enter");
    EXPECT_EQ(scene->introState.pressEnter->getPosition(), sf::Vector2f(95, 167));
}

TEST_F(IntroAndEnding, EndingShowsItsLines) {
    openIntro();
    const std::vector<BMPText*>& texts = scene->endState.texts;
    // The prompt comes first, then the six lines below, so line i is text i + 1, and text 7 is
    // checked separately at the end.
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(textOf(texts[0]), "Press Enter");
    EXPECT_EQ(texts[0]->getPosition().y, 167);
    EXPECT_EQ(texts[0]->vertices[0].color, sf::Color::Black);
    const std::vector<std::string> lines{
        "Thanks for playing Valdrune!",           " ", "This is just a preview, I'll add more",
        "levels and more fun. Wait for updates!", " ", "Programming / Graphics / Sound"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(textOf(texts[i + 1]), lines[i]);
        EXPECT_EQ(texts[i + 1]->getPosition().y, 60 + 12 * static_cast<int>(i));
        EXPECT_EQ(texts[i + 1]->vertices[0].color, sf::Color(205, 0, 0));
    }
    // The last line is ours; every character of it has a cell.
    EXPECT_EQ(texts[7]->getPosition().y, 132);
    // Rules out an empty text, for which the comparison after it could hold without showing
    // anything.
    EXPECT_GT(texts[7]->count, 0);
    EXPECT_EQ(texts[7]->count, texts[7]->capacity);
}

TEST_F(IntroAndEnding, EndingIgnoresAHeldFireAndLeavesSilently) {
    reachEnding();
    steps(10);
    EXPECT_EQ(pending(), nullptr);
    controls->release();
    // Fire is up in this step, so the lock goes, while escape by itself requests no scene.
    controls->held.escape = true;
    steps(1);
    EXPECT_EQ(pending(), nullptr);
    controls->held.fire = true;
    steps(1);
    EXPECT_NE(dynamic_cast<MenuScene*>(pending()), nullptr);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(IntroAndEnding, WithoutFocusTheEndingWaits) {
    reachEnding();
    controls->release();
    controls->enabled = false;
    steps(2);
    EXPECT_TRUE(scene->endState.inputLock);
}

TEST_F(IntroAndEnding, ASecondGameStartsFresh) {
    startGame({goalRoom});
    // From the start at (1, 0) one step down reaches the key at (1, 1), the second item beside the
    // one the hero starts with.
    controls->held.down = true;
    steps(1);
    ASSERT_EQ(play().inventory.size(), 2u); // took the key
    play().hp = 3;
    // The first game ends with an extra item, 3 hp, a moved hero and a key gone from its room;
    // none of that may show in the next one.
    scene.reset();

    scene = newScene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->current, &scene->introState);
    const PlayState& fresh = scene->playState;
    EXPECT_EQ(fresh.inventory.size(), 1u);
    EXPECT_EQ(fresh.hp, 10);
    EXPECT_EQ(fresh.x, 1);
    EXPECT_EQ(fresh.y, 0);
    EXPECT_EQ(fresh.rooms[0].objects.size(), 2u);
    EXPECT_EQ(textOf(fresh.messageText), "Hall");
}

TEST_F(IntroAndEnding, StartGameInTheMenuBuildsAPlayScene) {
    writeDungeon({goalRoom});
    MenuScene menu;
    ASSERT_TRUE(menu.init());
    menu.update(); // nothing held: the menu's lock goes
    controls->held.fire = true;
    menu.update();
    auto* started = dynamic_cast<PlayScene*>(pending());
    ASSERT_NE(started, nullptr);
    // The requested scene is already set up before anything switches to it: it stands at its intro
    // with the one room loaded.
    EXPECT_EQ(started->current, &started->introState);
    EXPECT_EQ(started->playState.rooms.size(), 1u);
}

} // namespace

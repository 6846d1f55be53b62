/*
 * Covers the play state apart from movement: number text, the starting values, status texts, room
 * messages, failed starts and the life of popups. Tests either start a dungeon through the fixture
 * and read the fields, or call init on a fresh scene to see how far it got before failing. The
 * popup timing is first checked on a lone popup, then on two inside a running game.
 */
#include "PlayFixture.h"

#include "play/FormatNumber.h"

#include <filesystem>

namespace {

using namespace support; // the dungeon builders

struct NumberCase {
    const char* name;
    int value;
    // Zeros are added on the left up to width, then the text is cut to its first maxLength
    // characters.
    int width;
    int maxLength;
    const char* expected;
};

class FormatNumberCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberCases, PadsThenCuts) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.width, c.maxLength), c.expected);
}

// PaddingCutToo shows the order: 42 padded to eight is 00000042, and its first four characters are
// 0000. Cutting first would have given 00000042 back.
INSTANTIATE_TEST_SUITE_P(Play, FormatNumberCases,
                         ::testing::Values(NumberCase{"PaddedToTwo", 7, 2, 4, "07"},
                                           NumberCase{"AlreadyTwo", 10, 2, 4, "10"},
                                           NumberCase{"NegativeUnpadded", -3, 0, 4, "-3"},
                                           NumberCase{"CutToFirstFour", -12345, 0, 4, "-123"},
                                           NumberCase{"WiderThanPadding", 123, 2, 4, "123"},
                                           NumberCase{"NothingRoom", 5, 0, 0, ""},
                                           NumberCase{"PaddingCutToo", 42, 8, 4, "0000"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayStart : public PlayFixture {};

TEST_F(PlayStart, HeroStartsInRoomZeroAndOnlyThereIsPlaced) {
    startGame({room(7, 7).with("message", "Cold stones"), room(3, 3)});
    EXPECT_EQ(play().room, 0);
    EXPECT_EQ(play().x, 1);
    EXPECT_EQ(play().y, 0);
    EXPECT_EQ(play().dir, 1);
    const Room& first = play().rooms[0];
    EXPECT_EQ(first.heroX, 1);
    EXPECT_EQ(first.heroY, 0);
    EXPECT_EQ(first.heroDir, 1);
    // -1 marks a room the hero is not in.
    EXPECT_EQ(play().rooms[1].heroX, -1);
    EXPECT_EQ(play().rooms[1].heroY, -1);

    EXPECT_EQ(textOf(play().statusTexts[0]), "10/10");
    EXPECT_EQ(textOf(play().statusTexts[1]), "2");
    EXPECT_EQ(textOf(play().statusTexts[2]), "1");
    EXPECT_EQ(play().statusTexts[0]->getPosition(), sf::Vector2f(17, 6));
    EXPECT_EQ(play().statusTexts[2]->getPosition().y, 30);
    ASSERT_EQ(play().inventory.size(), 1u);
    EXPECT_EQ(play().inventory[0].type, 6);
    EXPECT_EQ(play().inventory[0].mod, 2);
    ASSERT_NE(play().messageText, nullptr);
    EXPECT_EQ(textOf(play().messageText), "Cold stones");
    // Centred on x 127: eleven cells of six pixels.
    EXPECT_EQ(play().messageText->getPosition(), sf::Vector2f(127 - 33, 148));
    EXPECT_GT(play().roomLayer.getVertexCount(), 0u);
}

TEST_F(PlayStart, RoomWithoutMessageShowsNone) {
    startGame({room(7, 7)});
    EXPECT_EQ(play().messageText, nullptr);
}

TEST_F(PlayStart, MissingSpritesFailBeforeStatusTexts) {
    writeDungeon({room(7, 7)});
    std::filesystem::remove(std::filesystem::path(dir) / "data" / "sprites.png");
    PlayScene fresh;
    EXPECT_FALSE(fresh.playState.init(&fresh));
    // A null status text is the evidence that init stopped at the sprites, before making any.
    EXPECT_EQ(fresh.playState.statusTexts[0], nullptr);
}

TEST_F(PlayStart, MissingDungeonFailsAfterStatusTexts) {
    // No dungeon has been written, and the fixture does not copy .json files from the build, so
    // init finds the pictures but no rooms.
    PlayScene fresh;
    EXPECT_FALSE(fresh.playState.init(&fresh));
    EXPECT_NE(fresh.playState.statusTexts[0], nullptr);
}

TEST_F(PlayStart, HitPointTextPadsToTwoDigits) {
    startGame({room(7, 7)});
    play().hp = 7;
    play().refreshStatus();
    EXPECT_EQ(textOf(play().statusTexts[0]), "07/10");
    // Two digits is a minimum, not a limit: 7 becomes 07, while 100 keeps all three.
    play().hp = 100;
    play().maxHp = 120;
    play().refreshStatus();
    EXPECT_EQ(textOf(play().statusTexts[0]), "100/120");
}

TEST_F(PlayStart, RedrawKeepsAnExistingMessage) {
    startGame({room(7, 7).with("message", "One")});
    BMPText* before = play().messageText;
    currentRoom().message = "Two";
    play().redraw();
    // redraw keeps a message text that already exists, so a changed room message stays unseen
    // until the text is made anew, as showRoom does.
    EXPECT_EQ(play().messageText, before);
    EXPECT_EQ(textOf(play().messageText), "One");
}

TEST_F(PlayStart, ShowRoomPutsTheHeroThereWithThatRoomsMessage) {
    startGame({room(7, 7).with("message", "One"), room(7, 7).with("message", "Two")});
    // A popup belongs to the room it rose in and must be gone after the change.
    play().popupAt(1, 1, "-3");
    play().showRoom(1, 4, 5, TowardXPlus);
    EXPECT_EQ(play().room, 1);
    EXPECT_EQ(textOf(play().messageText), "Two");
    EXPECT_TRUE(play().popups.empty());
    const Room& shown = play().rooms[1];
    EXPECT_EQ(shown.heroX, 4);
    EXPECT_EQ(shown.heroY, 5);
    EXPECT_EQ(shown.heroDir, TowardXPlus);
}

TEST(PlayPopup, RisesTenTimesThenEnds) {
    Popup popup(new BMPText(nullptr, 0, 6, 12));
    const float step = 0.0125f;
    for (int update = 1; update <= 90; ++update) {
        popup.update(step);
        // One rise for every nine updates: integer division gives 0 at update 8, 1 at update 9 and
        // 10 at update 90.
        EXPECT_EQ(popup.rises, update / 9) << "update " << update;
        EXPECT_TRUE(popup.alive);
    }
    // Ten rises add up to 22.5 pixels. The popup is still alive at this point; update 91 ends it.
    EXPECT_FLOAT_EQ(popup.text->getPosition().y, -22.5f);
    popup.update(step);
    EXPECT_FALSE(popup.alive);
}

TEST_F(PlayStart, PopupsAreDeletedInTheStepThatEndsThem) {
    startGame({room(7, 7)});
    play().popupAt(2, 1, "first");
    steps(10);
    play().popupAt(2, 1, "second");
    // Over cell (2, 1) the text is centred on x 142, six cells wide.
    EXPECT_EQ(play().popups.back()->text->getPosition(), sf::Vector2f(142 - 18, 46));
    // The first popup has now had 90 updates and the second 80, so both live. One more step is the
    // first one's 91st and removes it; after ten more the second has had 91 as well.
    steps(80);
    EXPECT_EQ(popupTexts(), (std::vector<std::string>{"first", "second"}));
    steps(1);
    EXPECT_EQ(popupTexts(), (std::vector<std::string>{"second"}));
    steps(10);
    EXPECT_TRUE(play().popups.empty());
}

} // namespace

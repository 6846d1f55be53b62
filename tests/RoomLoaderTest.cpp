/*
 * Checks how dungeon JSON becomes Room values, which documents are refused, and how a Room keeps
 * its index of objects by cell. Two tables drive parseDungeon: accepted documents carry a function
 * that inspects the rooms, refused ones a piece of the expected error message. The Room tests then
 * work on objects and objectAt directly, without any JSON. The last tests go through loadRooms and
 * a DStream, first on a temporary folder and finally on the dungeon in the build's data folder.
 * Refused input must leave the caller's vector of rooms as it was.
 */
#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/Room.h"
#include "support/DungeonJson.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace support; // the dungeon builders

// The tiles of one row of a room, as the 7 values the grid stores.
std::vector<int> row(const Room& room, int y) {
    // The stride is roomSize and not room.w, so the same lookup works for rooms narrower or wider
    // than the grid.
    std::vector<int> values;
    for (int x = 0; x < roomSize; ++x)
        values.push_back(room.tiles[y * roomSize + x]);
    return values;
}

// The length 7 has to equal roomSize, or the comparison with row() fails for every room.
const std::vector<int> emptyRow(7, 0);

// The check runs only after the document has parsed. An ASSERT inside it returns from the check
// alone, which is enough to protect the indexing that follows it there.
struct LoadCase {
    const char* name;
    std::string document;
    std::function<void(const std::vector<Room>&)> check;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadsAsWritten : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadsAsWritten, Document) {
    std::vector<std::string> errors;
    std::vector<Room> rooms;
    // A failed parse ends the test here, before a check can index rooms that were never added. The
    // message guards against an empty error list before it takes the front.
    ASSERT_TRUE(parseDungeon(GetParam().document, rooms, &errors))
        << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(errors.empty());
    for (const Room& room : rooms) {
        // A document says nothing of the hero, so every parsed room must have him off the grid.
        EXPECT_EQ(room.heroX, -1);
        EXPECT_EQ(room.heroY, -1);
    }
    GetParam().check(rooms);
}

const LoadCase loadCases[] = {
    {"RectangleWithoutData", dungeon({room(3, 2)}),
     [](const std::vector<Room>& rooms) {
         ASSERT_EQ(rooms.size(), 1u);
         // Without "data" the whole w x h rectangle becomes floor, and the rest of the 7 x 7 grid
         // stays 0.
         EXPECT_EQ(row(rooms[0], 0), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
         EXPECT_EQ(row(rooms[0], 1), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
         for (int y = 2; y < roomSize; ++y)
             EXPECT_EQ(row(rooms[0], y), emptyRow);
     }},
    {"DataRowByRow", dungeon({room(3, 2).with("data", {1, 0, 1, 1, 1, 1})}),
     [](const std::vector<Room>& rooms) {
         EXPECT_EQ(row(rooms[0], 0), (std::vector<int>{1, 0, 1, 0, 0, 0, 0}));
         EXPECT_EQ(row(rooms[0], 1), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
         EXPECT_EQ(row(rooms[0], 2), emptyRow);
     }},
    {"WideRowsAdvanceByWidth",
     dungeon({room(9, 2).with("data", {1, 1, 1, 1, 1, 1, 1, 2, 2, //
                                       0, 1, 0, 1, 0, 1, 0, 3, 3})}),
     [](const std::vector<Room>& rooms) {
         // The stated width is kept even though the grid stores only 7 columns. Row 1 begins at
         // data index 9, so the 2s and 3s of columns 7 and 8 are dropped. A reader that advanced
         // by 7 would start row 1 with 2, 2, 0.
         EXPECT_EQ(rooms[0].w, 9);
         EXPECT_EQ(row(rooms[0], 0), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));
         EXPECT_EQ(row(rooms[0], 1), (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));
     }},
    {"OnlyTheLowByteIsKept", dungeon({room(3, 1).with("data", {257, 2, 256})}),
     [](const std::vector<Room>& rooms) {
         // 257 is 256 + 1 and keeps 1, while 256 keeps 0 and so turns into a cell without floor.
         EXPECT_EQ(row(rooms[0], 0), (std::vector<int>{1, 2, 0, 0, 0, 0, 0}));
     }},
    {"LaterObjectOwnsItsCell",
     dungeon({room(7, 7).with("objects", {object(2, 3, 0).with("mod", 0),
                                          object(2, 3, 1).with("mod", 5),
                                          object(6, 6, 42).with("mod", 1)})}),
     [](const std::vector<Room>& rooms) {
         const Room& room = rooms[0];
         ASSERT_EQ(room.objects.size(), 3u);
         // Cell (2, 3) is index 3 * 7 + 2 = 23. Objects 0 and 1 both lie there and both stay in
         // the list, but the index names the later one. An empty cell holds -1.
         EXPECT_EQ(room.objectAt[3 * 7 + 2], 1);
         EXPECT_EQ(room.objects[1].mod, 5);
         EXPECT_EQ(room.objectAt[6 * 7 + 6], 2); // unknown types are kept
         EXPECT_EQ(room.objectAt[0], -1);
     }},
    {"EnemyStatsByType",
     dungeon({room(7, 7).with("enemies", {enemy(1, 1, 0, 0), enemy(2, 1, 1, 1), enemy(3, 1, 2, 2),
                                          enemy(4, 1, 5, 3), enemy(5, 1, -1, 0)})}),
     [](const std::vector<Room>& rooms) {
         const std::vector<Enemy>& enemies = rooms[0].enemies;
         ASSERT_EQ(enemies.size(), 5u);
         // The columns are hit points, attack, defence and experience. Types 5 and -1 have no
         // stats of their own, so they load with zeros and are not refused.
         const int expected[5][4] = {
             {4, 1, 2, 4}, {12, 3, 2, 12}, {18, 4, 3, 18}, {0, 0, 0, 0}, {0, 0, 0, 0}};
         for (int i = 0; i < 5; ++i) {
             EXPECT_EQ(enemies[i].hp, expected[i][0]) << "enemy " << i;
             EXPECT_EQ(enemies[i].attack, expected[i][1]) << "enemy " << i;
             EXPECT_EQ(enemies[i].defence, expected[i][2]) << "enemy " << i;
             EXPECT_EQ(enemies[i].xp, expected[i][3]) << "enemy " << i;
             EXPECT_EQ(enemies[i].moveTimer, 0.f);
             EXPECT_EQ(enemies[i].attackTimer, 0.f);
         }
         EXPECT_EQ(enemies[2].x, 3);
         EXPECT_EQ(enemies[2].dir, 2);
     }},
    {"DropsDefaultToAKey",
     dungeon({room(7, 7).with(
         "enemies", {enemy(1, 1, 0, 0),
                     enemy(2, 2, 0, 0).with("object", JsonObject().with("type", -1)),
                     enemy(3, 3, 1, 0).with("object", drop(1, 6))})}),
     [](const std::vector<Room>& rooms) {
         // Enemy 0 has no "object" and gets type 0 with mod 0. Enemy 1 states type -1, which must
         // survive and not fall back to that default.
         const std::vector<Enemy>& enemies = rooms[0].enemies;
         EXPECT_EQ(enemies[0].dropType, 0);
         EXPECT_EQ(enemies[0].dropMod, 0);
         EXPECT_EQ(enemies[1].dropType, -1);
         EXPECT_EQ(enemies[2].dropType, 1);
         EXPECT_EQ(enemies[2].dropMod, 6);
         for (const Enemy& enemy : enemies) {
             EXPECT_EQ(enemy.dropX, 0);
             EXPECT_EQ(enemy.dropY, 0);
         }
     }},
    {"LinksAndMessages",
     dungeon({room(2, 2).with("message", "The gate").with("links", {link(1, 0, 2, 4, 1, 0, 4)}),
              room(7, 7)}),
     [](const std::vector<Room>& rooms) {
         // The second room has to be there, because the link in the first one targets room 1 and a
         // target that doesn't exist is refused.
         ASSERT_EQ(rooms.size(), 2u);
         EXPECT_EQ(rooms[0].message, "The gate");
         EXPECT_EQ(rooms[1].message, "");
         ASSERT_EQ(rooms[0].links.size(), 1u);
         // Read against these checks, the arguments of link are x, y, dir, type, target room,
         // target x and target y.
         const RoomLink& link = rooms[0].links[0];
         EXPECT_EQ(link.x, 1);
         EXPECT_EQ(link.targetRoom, 1);
         EXPECT_EQ(link.targetX, 0);
         EXPECT_EQ(link.targetY, 4);
         EXPECT_EQ(link.dir, 2);
         EXPECT_EQ(link.type, 4);
     }},
    {"CommentsAndUnknownKeys",
     R"(// the dungeon
        {"rooms": [ /* start */ {"w": 1, "h": 1, "colour": "red"}], "author": 3})",
     [](const std::vector<Room>& rooms) {
         ASSERT_EQ(rooms.size(), 1u);
         EXPECT_EQ(row(rooms[0], 0), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
     }},
    {"AbsentSizeMeansNoFloor", dungeon({JsonObject()}),
     [](const std::vector<Room>& rooms) {
         // A room without "w" and "h" is valid and has size 0. The refusal cases rely on this when
         // they leave the size out.
         EXPECT_EQ(rooms[0].w, 0);
         for (int y = 0; y < roomSize; ++y)
             EXPECT_EQ(row(rooms[0], y), emptyRow);
     }},
};

INSTANTIATE_TEST_SUITE_P(Dungeon, LoadsAsWritten, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The message is matched as a part of an error, so a case can leave out the wording or the room
// number it doesn't test.
struct RefusalCase {
    const char* name;
    std::string document;
    const char* message; // part of the message the refusal gives
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusesUnsound : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusesUnsound, Document) {
    // The vector starts with one marked room. That shows a refusal neither appends to the caller's
    // rooms nor clears or replaces them.
    std::vector<Room> rooms(1);
    rooms[0].message = "already here";
    std::vector<std::string> errors;
    EXPECT_FALSE(parseDungeon(GetParam().document, rooms, &errors));
    ASSERT_EQ(rooms.size(), 1u) << "a refused document appends nothing";
    EXPECT_EQ(rooms[0].message, "already here");
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // A document can produce several errors, so any one of them may hold the expected text.
    for (const std::string& error : errors)
        found = found || error.find(GetParam().message) != std::string::npos;
    EXPECT_TRUE(found) << "got: " << errors.front();
}

// Each refused document is otherwise sound, so the one fault is what refuses it; the second room
// shows that nothing of an earlier, sound room is kept.
const RefusalCase refusalCases[] = {
    {"NotJSON", R"({"rooms": [)", "not a JSON document"},
    {"RoomsAbsent", JsonObject().with("room", std::vector<JsonObject>()).text(),
     "\"rooms\" is absent"},
    {"RoomsEmpty", dungeon({}), "\"rooms\" is empty"},
    {"RoomsNotAnArray", JsonObject().withRaw("rooms", R"({"w": 1})").text(),
     "\"rooms\" is not an array"},
    {"ObjectOffTheGrid", dungeon({room(7, 7), room(7, 7).with("objects", {at(7, 0)})}),
     "room 1, object 0: x 7 is outside 0..6"},
    {"ObjectNegative", dungeon({JsonObject().with("objects", {at(0, -1)})}),
     "room 0, object 0: y -1 is outside 0..6"},
    {"LinkOffTheGrid",
     dungeon({JsonObject().with("links", {at(9, 0).with("target", target(0)).with("dir", 0)})}),
     "room 0, link 0: x 9 is outside 0..6"},
    {"LinkTargetOffTheGrid",
     dungeon({JsonObject().with("links", {at(0, 0).with("target", target(0, 0, 7))})}),
     "room 0, link 0, target: y 7 is outside 0..6"},
    {"LinkTargetRoomMissing",
     dungeon({JsonObject(), JsonObject(), JsonObject(),
              JsonObject().with("links", {JsonObject().with("target", target(40))})}),
     "room 3, link 0: target room 40 does not exist"},
    {"LinkTargetRoomNegative",
     dungeon({JsonObject().with("links", {JsonObject().with("target", target(-1))})}),
     "target room -1 does not exist"},
    {"EnemyOffTheGrid", dungeon({JsonObject().with("enemies", {at(3, 12).with("dir", 0)})}),
     "room 0, enemy 0: y 12 is outside 0..6"},
    {"EnemyFacingTooLarge", dungeon({JsonObject().with("enemies", {at(3, 3).with("dir", 4)})}),
     "room 0, enemy 0: dir 4 is outside 0..3"},
    {"EnemyFacingNegative", dungeon({JsonObject().with("enemies", {JsonObject().with("dir", -1)})}),
     "dir -1 is outside"},
    {"DataTooShort", dungeon({room(3, 2).with("data", {1, 1, 1, 1, 1})}),
     "room 0: \"data\" holds 5 values, w 3 x h 2 needs 6"},
    // Values the builders do not write: of the wrong JSON kind, or beyond an int.
    {"StringForNumber", dungeon({room(7, 7).withRaw("w", R"("7")")}),
     "room 0: \"w\" is not a number"},
    {"NumberTooLarge", dungeon({room(7, 7).withRaw("h", "9999999999")}), "\"h\" is not a number"},
    {"StringInData", dungeon({room(2, 1).withRaw("data", R"([1, "1"])")}),
     "\"data\" value 1 is not a number"},
    {"DataNotAnArray", dungeon({room(2, 1).withRaw("data", "3")}), "\"data\" is not an array"},
    {"ObjectsNotAnArray", dungeon({JsonObject().withRaw("objects", R"({"x": 1})")}),
     "\"objects\" is not an array"},
    {"LinkNotAnObject", dungeon({JsonObject().withRaw("links", "[[0, 0]]")}),
     "room 0, link 0: the link is not"},
    {"TargetNotAnObject",
     dungeon({JsonObject().with("links", {JsonObject().withRaw("target", "2")})}),
     "\"target\" is not an object"},
    {"DropNotAnObject",
     dungeon({JsonObject().with("enemies", {JsonObject().withRaw("object", "[0]")})}),
     "room 0, enemy 0: \"object\" is not an object"},
    {"MessageNotAString", dungeon({JsonObject().withRaw("message", R"(["Hello"])")}),
     "room 0: \"message\" is not a string"},
    {"RoomNotAnObject", JsonObject().withRaw("rooms", "[{}, 5]").text(),
     "room 1: is not an object"},
};

// The limits behind the messages are 0..6 for x and y, 0..3 for an enemy's dir, and an existing
// room for a link's target: with four rooms, target 40 is refused. "data" must hold enough values,
// so 5 values for 3 x 2 fall one short of 6. A number beyond an int, such as 9999999999, is
// reported like a value of the wrong kind.
INSTANTIATE_TEST_SUITE_P(Dungeon, RefusesUnsound, ::testing::ValuesIn(refusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dungeon, ReportsEveryProblemOfADocument) {
    std::vector<Room> rooms;
    std::vector<std::string> errors;
    EXPECT_FALSE(
        parseDungeon(dungeon({JsonObject().with("objects", {JsonObject().with("x", 8)}),
                              JsonObject().with("enemies", {JsonObject().with("dir", 9)})}),
                     rooms, &errors));
    // One fault lies in room 0 (x 8) and the other in room 1 (dir 9). Two errors show that the
    // parser goes on to later rooms after the first fault.
    EXPECT_EQ(errors.size(), 2u);
}

TEST(Room, CopyRebuildsObjectIndexAndForgetsTheHero) {
    Room room;
    // Pushing straight into the list skips addObject, so the room's own index knows nothing of
    // these two objects. An entry in the copy can therefore only come from rebuilding.
    room.objects.push_back({1, 1, 0, 0});
    room.objects.push_back({1, 1, 3, 2}); // listed but never indexed
    room.heroX = 2;
    room.heroY = 3;
    room.message = "copied";
    Room copy(room);
    // Cell (1, 1) is index 1 * 7 + 1 = 8. Both objects lie on it, and the later one, number 1,
    // wins.
    EXPECT_EQ(copy.objectAt[8], 1);
    EXPECT_EQ(copy.heroX, -1);
    EXPECT_EQ(copy.heroY, -1);
    EXPECT_EQ(copy.message, "copied");

    Room assigned;
    assigned.heroX = 4;
    // This gives the target an index entry of its own at 5 * 7 + 5 = 40. Assignment has to reset
    // it to -1, or the cell would point to an object that is no longer in the list.
    assigned.addObject({5, 5, 1, 1});
    assigned = room;
    EXPECT_EQ(assigned.objects.size(), 2u);
    EXPECT_EQ(assigned.objectAt[5 * 7 + 5], -1);
    EXPECT_EQ(assigned.objectAt[8], 1);
    EXPECT_EQ(assigned.heroX, -1);
}

TEST(Room, ReindexAfterRemovalUncoversTheEarlierObject) {
    Room room;
    room.addObject({2, 0, 0, 0});
    room.addObject({4, 4, 1, 3});
    room.addObject({2, 0, 5, 0});
    EXPECT_EQ(room.objectAt[2], 2);
    // The index stores positions in the list, so erasing an object makes it stale until
    // reindexObjects runs. Here the object on top of (2, 0) goes, and object 0 beneath it shows
    // again.
    room.objects.erase(room.objects.begin() + 2);
    room.reindexObjects();
    EXPECT_EQ(room.objectAt[2], 0);
    EXPECT_EQ(room.objectAt[4 * 7 + 4], 1);
    // Removing the first object moves the one on (4, 4) from position 1 to 0, so its entry must
    // change although the object itself did not.
    room.objects.erase(room.objects.begin());
    room.reindexObjects();
    EXPECT_EQ(room.objectAt[2], -1);
    EXPECT_EQ(room.objectAt[4 * 7 + 4], 0);
}

// loadRooms reads "dungeon.json" through the stream; a fixture folder stands in for the pack.
class LoadRooms : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder must exist before a test writes into it, and it must match the stream's base
        // name, since the entry is looked up below that.
        std::filesystem::create_directories(folder.path / "data");
        stream.setBaseName(folder / "data");
    }
    void write(const std::string& text) { folder.write("data/dungeon.json", text); }

    // Each test gets its own folder. It is declared before the stream, so it is destroyed after
    // it.
    support::TempFolder folder;
    DStream stream;
    std::vector<Room> rooms;
};

TEST_F(LoadRooms, ReadsTheEntry) {
    write(dungeon({room(2, 2).with("message", "Hi"), room(1, 1)}));
    ASSERT_TRUE(loadRooms(stream, rooms));
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].message, "Hi");
}

TEST_F(LoadRooms, FailsCleanly) {
    // Nothing has been written yet, so this covers the absent entry and must stay ahead of the
    // first write.
    EXPECT_FALSE(loadRooms(stream, rooms)) << "no entry";
    // The document is valid JSON with a single room, and its link to room 3 is what makes it
    // unsound.
    write(dungeon({JsonObject().with("links", {JsonObject().with("target", target(3))})}));
    EXPECT_FALSE(loadRooms(stream, rooms)) << "unsound entry";
    write("");
    EXPECT_FALSE(loadRooms(stream, rooms)) << "empty entry";
    // Checked once after all three failures, which is enough because a room added by any of them
    // would still be there.
    EXPECT_TRUE(rooms.empty());
}

TEST(LoadRoomsShipped, TheShippedDungeonLoads) {
    DStream stream(VALDRUNE_BUILD_DIR "/data");
    std::vector<Room> rooms;
    // This reads the data folder of the build tree, so the dungeon has to be built before the test
    // runs.
    ASSERT_TRUE(loadRooms(stream, rooms));
    ASSERT_FALSE(rooms.empty());
    // Index 0 * 7 + 1 is row 0, column 1. The emptiness check above keeps rooms[0] valid.
    EXPECT_EQ(rooms[0].tiles[0 * 7 + 1], 1) << "the hero starts on (1, 0) of room 0";
}

} // namespace

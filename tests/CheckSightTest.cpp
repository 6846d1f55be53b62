// The checker's warnings about what a player can never see or meet: objects the room drawing does
// not show, and enemies the chase never brings to the hero.
#include "dungeon/ChaseCheck.h"
#include "dungeon/DungeonCheck.h"
#include "support/ReportLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One 5 x 5 room where the hero starts on (1, 0), with the goal in a corner; {data}, {objects}
// and {enemies} are filled per case.
std::string hall(const std::string& objects, const std::string& enemies,
                 const std::string& data = "") {
    std::string text = R"({"rooms": [{"w": 5, "h": 5, {data}
        "objects": [{"x": 4, "y": 4, "type": 10}{objects}], "enemies": [{enemies}]}]})";
    const auto fill = [&text](const std::string& name, const std::string& value) {
        text.replace(text.find(name), name.size(), value);
    };
    fill("{data}", data.empty() ? "" : "\"data\": [" + data + "],");
    fill("{objects}", objects);
    fill("{enemies}", enemies);
    return text;
}

// (3, 2) is a hole: an enemy on (3, 3) heads for the hero's row through it and never slips aside.
const std::string holeAbove33 = "1,1,1,1,1, 1,1,1,1,1, 1,1,1,0,1, 1,1,1,1,1, 1,1,1,1,1";

struct SightCase {
    const char* name;
    std::string document;
    const char* warning; // null: no warning at all
};

void PrintTo(const SightCase& c, std::ostream* out) {
    *out << c.name;
}

class WarnsAboutWhatIsNeverSeen : public ::testing::TestWithParam<SightCase> {};

TEST_P(WarnsAboutWhatIsNeverSeen, Document) {
    const SightCase& c = GetParam();
    const DungeonReport report = checkDungeon(c.document);
    EXPECT_TRUE(report.errors.empty()) << support::reportLines(report);
    if (!c.warning) {
        EXPECT_TRUE(report.warnings.empty()) << support::reportLines(report);
        return;
    }
    bool found = false;
    for (const std::string& line : report.warnings)
        found = found || line.find(c.warning) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.warning << "\", got:" << support::reportLines(report);
}

const SightCase sightCases[] = {
    {"StartingWeaponOnTheFloor", hall(R"(, {"x": 3, "y": 1, "type": 6, "mod": 2})", ""),
     "room 0, object 1: type 6 at (3, 1) is never drawn on the floor"},
    {"UnknownObjectOnTheFloor", hall(R"(, {"x": 2, "y": 3, "type": 11})", ""),
     "room 0, object 1: type 11 at (2, 3) is never drawn on the floor"},
    {"StartingWeaponDropped",
     hall("", R"({"x": 3, "y": 2, "type": 0, "dir": 3, "object": {"type": 6, "mod": 2}})"),
     "room 0, enemy 0 at (3, 2): its drop, type 6, is never drawn on the floor"},
    {"EnemyBehindAHole", hall("", R"({"x": 3, "y": 3, "type": 0, "dir": 0})", holeAbove33),
     "room 0, enemy 0: from (3, 3) the chase never brings it next to a hero waiting on (1, 0)"},
    {"EnemySlipsPastAHole", hall("", R"({"x": 4, "y": 2, "type": 0, "dir": 3})", holeAbove33),
     nullptr},
    // The one in front holds the other up only until it is killed.
    {"EnemyBehindAnother",
     hall("", R"({"x": 1, "y": 2, "type": 0, "dir": 0}, {"x": 1, "y": 4, "type": 0, "dir": 0})",
          "1,1,1,1,1, 1,1,1,1,1, 0,1,0,1,1, 0,1,0,1,1, 1,1,1,1,1"),
     nullptr},
    {"VisibleObjectsAndDrops",
     hall(R"(, {"x": 3, "y": 1, "type": 7, "mod": 2}, {"x": 0, "y": 4, "type": 1})",
          R"({"x": 3, "y": 2, "type": 0, "dir": 3, "object": {"type": 0}})"),
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Check, WarnsAboutWhatIsNeverSeen, ::testing::ValuesIn(sightCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The enemies move together on their timers: the one behind waits while the first walks up and
// then has no way past it, so only the first reaches the hero.
TEST(Chase, EnemiesMoveTogetherAndBlockEachOther) {
    std::vector<Room> rooms(1);
    Room& room = rooms[0];
    room.w = room.h = 5;
    room.tiles.assign(roomCells, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            room.tiles[y * roomSize + x] = x == 1 || y == 0 ? 1 : 0;
    Enemy front, back;
    front.x = back.x = 1;
    front.y = 2;
    back.y = 4;
    front.hp = back.hp = 4;
    room.enemies = {front, back};
    EXPECT_EQ(chaseReachesHero(room, 1, 0), (std::vector<bool>{true, false}));
    EXPECT_TRUE(chaseReachesHeroAlone(room, back, 1, 0));
    room.enemies[0].hp = 0; // killed: no longer in the way
    EXPECT_EQ(chaseReachesHero(room, 1, 0), (std::vector<bool>{false, true}));
}

} // namespace

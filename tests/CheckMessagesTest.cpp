// What a designer reads: the first line the checker prints for a small broken dungeon, place and
// all, for each kind of mistake.
#include "checks/CheckReportText.h"
#include "checks/DungeonCheck.h"
#include "dungeon/DocumentPlaces.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/GridRules.h"
#include "support/DungeonJson.h"
#include "support/ReportLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace support;

// A 3 x 1 room holding the goal on (2, 0): sound on its own.
JsonObject goalRoom() {
    // The cases below count columns into this room's text, so another size or object here shifts
    // the places they expect. A key added to it starts at column 60 of the document, while `with`
    // on a key already there changes the value where it stands: column 16 for w, 22 for h.
    return room(3, 1).with("objects", {object(2, 0, ObjectType::Goal)});
}

struct MessageCase {
    const char* name;
    std::string document;
    const char* firstLine;
};

// googletest picks this overload by the argument's type and prints the case's name; without it a
// failure would show the bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}

// The same string has to go to the checker and to the report text, or the places would not fit it.
// "d.json" is just the name the lines begin with; no such file is made here. front() needs a
// report of at least one line.
std::string firstLine(const std::string& text) {
    return checkReportText("d.json", text, checkDungeon(text)).front();
}

class FirstLineOfTheReport : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FirstLineOfTheReport, NamesThePlaceAndTheMistake) {
    EXPECT_EQ(firstLine(GetParam().document), GetParam().firstLine);
}

const std::string multiLine = "{\"rooms\": [\n"
                              "  {\"w\": 3, \"h\": 1,\n"
                              "   \"links\": [{\"x\": 2, \"y\": 0, \"dir\": 2, \"type\": 3,\n"
                              "     \"target\": {\"room\": 4, \"x\": 0, \"y\": 0}}]}\n"
                              "]}\n";

// The column points at the part at fault: the key if it is unknown or repeated (99 for `tagret`,
// 24 for the second `w`), the opening brace if a key is missing (71), the value if that is wrong
// (22 for h). Data that is too long is marked at its first surplus value: the values stand at
// columns 68, 70, 72 and 74, and 3 x 1 cells use three, hence 74. Message characters count from 1
// and a two-byte letter counts once, so `;` is number 5.
const MessageCase messageCases[] = {
    {"MisspelledKey",
     dungeon(
         {goalRoom().withRaw("links", R"([{"x":2,"y":0,"dir":2,"type":3,"tagret":{"room":0}}])")}),
     "d.json:1:99: error: room 0, link 0: `tagret`: no such key; did you mean `target`?"},
    {"MisspelledList", dungeon({goalRoom().with("objetcs", std::vector<JsonObject>())}),
     "d.json:1:60: error: room 0: `objetcs`: no such key; did you mean `objects`?"},
    {"FarFromAnyKey", dungeon({goalRoom().with("colour", 3)}),
     "d.json:1:60: error: room 0: `colour`: no such key"},
    {"MissingRequiredKey", dungeon({goalRoom().with("enemies", {at(0, 0).with("dir", 2)})}),
     "d.json:1:71: error: room 0, enemy 0: `type` is missing: the game reads 0; the optional keys, "
     "with what the game reads without them: `x` (0), `y` (0), `dir` (0, toward y - 1), `object` "
     "(it leaves a key)"},
    {"KeyGivenTwice", R"({"rooms":[{"w":3,"h":1,"w":2,"objects":[{"x":0,"y":0,"type":10}]}]})",
     "d.json:1:24: error: room 0: `w` is given twice (first on line 1): the game takes the last "
     "one"},
    {"LeadingZero", dungeon({goalRoom().withRaw("h", "01")}),
     "d.json:1:22: error: room 0: h is written 01: a leading zero is not JSON; other tools read it "
     "differently or refuse it"},
    {"FractionForAWholeNumber", dungeon({goalRoom().withRaw("h", "1.0")}),
     "d.json:1:22: warning: room 0: h is written 1.0: the game reads the whole number 1; write it "
     "so"},
    {"ExponentForAWholeNumber", dungeon({goalRoom().withRaw("h", "1e0")}),
     "d.json:1:22: warning: room 0: h is written 1e0: the game reads the whole number 1; write it "
     "so"},
    {"WiderThanTheGamePlays", dungeon({goalRoom().with("w", 8)}),
     "d.json:1:16: error: room 0: w 8 is outside 1..7: the game plays at most 7 cells a side"},
    {"DataLongerThanTheRoom", dungeon({goalRoom().with("data", {1, 1, 1, 1})}),
     "d.json:1:74: warning: room 0: \"data\" holds 4 values, w x h needs 3: the game never uses "
     "the rest"},
    {"EveryFontFault", dungeon({goalRoom().with("message", "Caf\xc3\xa9; ok")}),
     "d.json:1:70: error: room 0: message characters 4 ('\xc3\xa9', U+00E9) and 5 (';') are not in "
     "the font; it has a-z, A-Z, 0-9, ! ? ( ) @ : / ' . , - + and the space"},
    {"TrailingComma", R"({"rooms":[{"w":3,"h":1},]})",
     "d.json:1:24: error: not a JSON document: a trailing comma before ']' (nothing may follow the "
     "last element)"},
    {"SyntaxErrorHasOnePlace", R"({"rooms":[{"w":3 "h":1}]})",
     "d.json:1:18: error: not a JSON document: Missing ',' or '}' in object declaration"},
    {"LoaderReasonAtItsValue", multiLine,
     "d.json:4:25: error: room 0, link 0 (line 3): target room 4 does not exist"},
    {"DesignMessageAtItsElement",
     dungeon({room(3, 1).with(
         "objects", {object(2, 0, ObjectType::Goal), object(4, 4, ObjectType::HealingPotion)})}),
     "d.json:1:64: warning: room 0, object 1: (4, 4) is not floor: it can never be taken"},
};

// The case's name ends the test's name, so it must be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Check, FirstLineOfTheReport, ::testing::ValuesIn(messageCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The loader gives the same place and words as the report in LoaderReasonAtItsValue, without the
// file name and the severity.
TEST(CheckMessages, TheLoadersReasonsComeWithTheirPlaceForTheGameToPrint) {
    std::vector<Room> rooms;
    std::vector<std::string> reasons;
    ASSERT_FALSE(parseDungeon(multiLine, rooms, &reasons));
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons.front(), "4:25: room 0, link 0 (line 3): target room 4 does not exist");
}

// A finding carries the cells it is about, in every room it concerns, and its place in the file
// comes from the record, whatever its words say.
TEST(CheckMessages, AFindingMarksItsCellsInEveryRoomItConcerns) {
    // Room 1's third tile is 0, so (2, 0), where the passage from room 0 arrives, is no floor: one
    // mistake that concerns a cell in each of the two rooms.
    const std::string document =
        dungeon({goalRoom().with("links", {link(0, 0, 0, Passage, 1, 2, 0)}),
                 room(3, 1).with("data", {1, 1, 0})});
    const DungeonReport report = checkDungeon(document);
    const Finding* arrival = nullptr;
    // The pointer leads into report.findings, so the report has to outlive it and stay unchanged.
    for (const Finding& finding : report.findings)
        if (finding.text.find("arrives on (2, 0) of room 1") != std::string::npos)
            arrival = &finding;
    ASSERT_NE(arrival, nullptr) << support::reportLines(report);
    EXPECT_EQ(arrival->severity, Severity::Error);
    const std::vector<std::vector<MarkedCell>> marks = markedCells(report);
    ASSERT_EQ(marks.size(), 2u);
    const auto marked = [&](int room, int x, int y) {
        for (const MarkedCell& cell : marks[room])
            if (cell.x == x && cell.y == y && cell.isError)
                return true;
        return false;
    };
    EXPECT_TRUE(marked(0, 0, 0)) << "the link's own cell";
    EXPECT_TRUE(marked(1, 2, 0)) << "the arrival in the other room";
    // Reworded, the finding keeps its place: the link's "target".
    Finding reworded = *arrival;
    reworded.text = "room 0, link 0: something else entirely";
    const DocumentPlaces places(document);
    EXPECT_EQ(places.placeOf(reworded.spot).line, places.placeOf(arrival->spot).line);
    EXPECT_EQ(places.placeOf(reworded.spot).column, places.placeOf(arrival->spot).column);
}

TEST(CheckMessages, PlacesCountCharactersNotBytes) {
    // The accented letters take two bytes each and the euro sign three. The t is at byte offset 2
    // but is the second character; x follows two spaces, the euro sign and a space, so it is at
    // column 5, where counting bytes would give 7. The end of the text is a valid offset too, one
    // column past x.
    const std::string text = "\xc3\xa9t\xc3\xa9\n  \xe2\x82\xac x";
    const TextPlaces places(text);
    EXPECT_EQ(places.placeOf(text.find('t')).column, 2);
    EXPECT_EQ(places.placeOf(text.find('x')).line, 2);
    EXPECT_EQ(places.placeOf(text.find('x')).column, 5);
    EXPECT_EQ(places.placeOf(text.size()).column, 6);
}

TEST(CheckMessages, TheSummarySaysWhatWasChecked) {
    EXPECT_EQ(summaryLine(checkDungeon(R"({"rooms":[]})")),
              "not loaded: the game refuses this file, so its rooms were not checked; 1 error, 0 "
              "warnings");
    // At width 2 the room has columns 0 and 1, so the goal on (2, 0) lies outside it, yet the
    // summary still counts it, in the last place of types 0..10.
    const DungeonReport one = checkDungeon(dungeon({goalRoom().with("w", 2)}));
    EXPECT_EQ(summaryLine(one),
              "1 room, 0 enemies (by kind 0..2: 0 0 0), 1 object (by type 0..10: 0 0 0 0 0 0 0 0 0 "
              "0 1) and 0 left by enemies, 0 links (by type 0..4: 0 0 0 0 0); 1 error, 1 warning");
}

} // namespace

namespace {

// What the checker calls a mistake, the game still plays: stored files may rely on it.
TEST(CheckMessages, TheGameStaysLenientWhereTheCheckerIsStrict) {
    const std::string documents[] = {
        R"({"rooms":[{"w":3,"h":1,"w":2,"tagret":1,"h":01}]})",
        R"({"rooms":[{"w":7.0,"h":1e0,"links":[{"x":1}]}]})",
        R"({"rooms":[{"w":9,"h":1,"data":[1,1,1,1,1,1,1,1,1,1,1,1]}]})",
    };
    for (const std::string& text : documents) {
        std::vector<Room> rooms;
        EXPECT_TRUE(parseDungeon(text, rooms)) << text;
        const DungeonReport report = checkDungeon(text);
        EXPECT_FALSE(report.errors.empty() && report.warnings.empty()) << text;
    }
    std::vector<Room> rooms;
    // The second h is written 01, which the game reads as 1, while the checker reports a leading
    // zero as an error.
    ASSERT_TRUE(parseDungeon(R"({"rooms":[{"w":3,"h":1,"w":2,"h":01}]})", rooms));
    EXPECT_EQ(rooms[0].w, 2); // the last of two equal keys
    EXPECT_EQ(rooms[0].h, 1);
}

} // namespace

// The loader's limits and its strict reading: documents that are too large, hold too many rooms or
// too long a message, carry something after the root, or give a value of the wrong JSON type are
// refused, naming the room, the element and the value.

#include "dungeon/DungeonLimits.h"
#include "dungeon/DungeonFile.h"
#include "support/DungeonJson.h"
#include "ui/BMPFont.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace support; // the dungeon builders

// Rooms without a field: the loader takes each one for an empty room.
std::string roomsOf(std::size_t count) {
    return dungeon(std::vector<JsonObject>(count));
}

std::string withMessageOf(std::size_t length) {
    return dungeon({JsonObject().with("message", std::string(length, 'a'))});
}

// A sound document padded with whitespace to the given size.
std::string paddedTo(std::size_t size) {
    std::string text = roomsOf(1);
    return text + std::string(size - text.size(), ' ');
}

struct LimitCase {
    const char* name;
    std::string document;
    const char* message; // empty: the document loads
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class LoaderLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LoaderLimits, RefuseWhatTheGameCannotTakeAndNameIt) {
    const LimitCase& c = GetParam();
    std::vector<Room> rooms;
    std::vector<std::string> errors;
    const bool loaded = parseDungeon(c.document, rooms, &errors);
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors.front());
        EXPECT_FALSE(rooms.empty());
        return;
    }
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(rooms.empty()) << "a refused document appends nothing";
    bool found = false;
    for (const std::string& error : errors)
        found = found || error.find(c.message) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.message
                       << "\", got: " << (errors.empty() ? "nothing" : errors.front());
}

const LimitCase limitCases[] = {
    // The caps, at and just past each.
    {"SizeAtTheLimit", paddedTo(dungeonSizeLimit), ""},
    {"SizePastTheLimit", paddedTo(dungeonSizeLimit + 1),
     "the document is longer than the 1048576 bytes a dungeon may hold"},
    {"RoomsAtTheLimit", roomsOf(dungeonRoomLimit), ""},
    {"RoomsPastTheLimit", roomsOf(dungeonRoomLimit + 1),
     "\"rooms\" holds 1001 rooms, more than the 1000 a dungeon may hold"},
    {"MessageAtTheLimit", withMessageOf(messageLengthLimit), ""},
    {"MessagePastTheLimit", withMessageOf(messageLengthLimit + 1),
     "room 0: message is 257 bytes long, more than the 256 a message may hold"},

    // Nothing but comments after the root.
    {"CommentsAroundTheRoot", "// the start\n{\"rooms\": [{}]} /* done */ // end\n", ""},
    {"ByteOrderMark", "\xEF\xBB\xBF{\"rooms\": [{}]}", ""},
    {"TrailingGarbage", R"({"rooms": [{}]} x)", "Extra non-whitespace after JSON value"},
    {"SecondDocument", R"({"rooms": [{}]} {"rooms": [{}]})", "Extra non-whitespace"},
    {"UnterminatedComment", R"({"rooms": [{}]} /* the end)", "not a JSON document"},
    {"TrailingComma", R"({"rooms": [{},]})", "not a JSON document"},

    // Values of the wrong JSON type.
    {"NumberAsMessage", dungeon({JsonObject(), JsonObject().withRaw("message", "12345")}),
     "room 1: \"message\" is not a string: 12345"},
    {"TrueAsMessage", dungeon({JsonObject().withRaw("message", "true")}),
     "room 0: \"message\" is not a string: true"},
    {"TrueAsWidth", dungeon({JsonObject().withRaw("w", "true")}),
     "room 0: \"w\" is not a number: true"},
    {"FractionAsHeight", dungeon({JsonObject().withRaw("h", "3.99")}),
     "room 0: \"h\" is not a whole number: 3.99"},
    {"WholeRealAsWidth", dungeon({room(3, 1).withRaw("w", "3.0")}), ""},
    {"HugeRealAsWidth", dungeon({JsonObject().withRaw("w", "1e30")}),
     "room 0: \"w\" is not a number in the int range"},
    {"FractionInData", dungeon({room(2, 1).withRaw("data", "[1, 0.5]")}),
     "room 0: \"data\" value 1 is not a whole number: 0.5"},
    {"FalseAsObjectType",
     dungeon({JsonObject().with("objects", {JsonObject().with("x", 1).withRaw("type", "false")})}),
     "room 0, object 0: \"type\" is not a number: false"},
    {"FractionAsLinkTarget",
     dungeon({JsonObject().with(
         "links", {JsonObject().with("target", JsonObject().withRaw("room", "0.5"))})}),
     "room 0, link 0: \"room\" is not a whole number: 0.5"},
    {"StringAsDropMod",
     dungeon({JsonObject().with(
         "enemies", {JsonObject().with("object", drop(7, 0).withRaw("mod", R"("3")"))})}),
     "room 0, enemy 0, object: \"mod\" is not a number: \"3\""},
    {"IntLimitsLoad", dungeon({room(INT_MIN, INT_MAX)}), ""},
};

INSTANTIATE_TEST_SUITE_P(Dungeon, LoaderLimits, ::testing::ValuesIn(limitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLimits, AnyLengthGivesABoundedText) {
    BMPFont font;
    font.glyphWidth = 6;
    font.glyphHeight = 12;
    font.charset = fontCharset;
    // The text keeps its first textLengthLimit characters, however many it is given.
    const std::string huge(100000, 'a');
    std::unique_ptr<BMPText> text(font.makeText(128, 0, huge, Center));
    EXPECT_EQ(text->capacity, textLengthLimit);
    EXPECT_EQ(text->count, textLengthLimit);
    EXPECT_EQ(text->vertices.getVertexCount(), 4u * textLengthLimit);
    EXPECT_EQ(text->width, 6 * textLengthLimit);
    EXPECT_EQ(text->getPosition().x, 128.f - 3.f * textLengthLimit);

    // 4 x INT_MAX quads overflow an int.
    for (const int capacity : {INT_MAX, INT_MIN, -1}) {
        BMPText made(nullptr, capacity, 6, 12);
        EXPECT_GE(made.capacity, 0);
        EXPECT_LE(made.capacity, textLengthLimit);
        EXPECT_EQ(made.vertices.getVertexCount(), 4u * static_cast<unsigned>(made.capacity));
        made.addGlyph(0);
    }
}

} // namespace

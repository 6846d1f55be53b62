// The input is a dungeon document; what the checker prints of it and the map it draws of its
// rooms must be text a terminal and Graphviz take as it is: every line of the report free of
// control bytes (the file's own bytes are shown escaped), and the map one well-formed digraph
// whose strings no byte of the file can end early.

#include "FuzzSupport.h"

#include "checks/CheckReportText.h"
#include "checks/DungeonCheck.h"
#include "tools/check/RoomMap.h"

#include <string>
#include <vector>

namespace {

bool controlByte(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// Each string of the dot text closes on the line it opens on: an escape never runs past it.
void checkDot(const std::string& dot) {
    FUZZ_CHECK(dot.rfind("digraph dungeon {\n", 0) == 0);
    FUZZ_CHECK(dot.size() >= 2 && dot.compare(dot.size() - 2, 2, "}\n") == 0);
    bool quoted = false;
    for (std::size_t i = 0; i < dot.size(); ++i) {
        const char c = dot[i];
        FUZZ_CHECK(c == '\n' || !controlByte(c));
        if (c == '\n')
            FUZZ_CHECK(!quoted);
        else if (quoted && c == '\\')
            ++i; // the escaped byte, never the end of the line
        else if (c == '"')
            quoted = !quoted;
    }
    FUZZ_CHECK(!quoted);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DungeonReport report = checkDungeon(text);
    const std::vector<std::string> lines = checkReportText("fuzz\x1b.json", text, report);
    FUZZ_CHECK(!lines.empty());
    for (const std::string& line : lines)
        for (const char c : line)
            FUZZ_CHECK(!controlByte(c));
    if (!report.rooms.empty())
        checkDot(roomMapDot(report.rooms));
    return 0;
}

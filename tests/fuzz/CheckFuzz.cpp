// The input is a dungeon document handed to the checker, which designers run on files of any
// state: the loader's rules, the design rules and the goal search must all come back with a
// report, quickly, whatever the file holds.

#include "FuzzSupport.h"

#include "checks/DungeonCheck.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DungeonReport report = checkDungeon(text);
    FUZZ_CHECK(!report.rooms.empty() || !report.errors.empty()); // a refusal says why
    for (int room = 0; room < static_cast<int>(report.rooms.size()); ++room)
        for (const Arrival& arrival : arrivalsInto(report.rooms, room))
            FUZZ_CHECK(arrival.x >= 0 && arrival.x < roomSize && arrival.y >= 0 &&
                       arrival.y < roomSize);
    FUZZ_CHECK(!summaryLine(report).empty());
    return 0;
}

/*
 * Indexes the links of all rooms once, so that later questions cost a table or set lookup instead
 * of a scan. The tables hold indices and the class keeps only a reference to the rooms, so the
 * rooms must outlive it and their links must stay unchanged after construction.
 */
#include "dungeon/LinkLookup.h"

namespace {

long long targetKey(int room, int cell, int targetRoom) {
    // Room and cell form the upper part, the target the lower 32 bits; the unsigned cast keeps a
    // negative target out of the upper part. Room 1, cell 3 gives 52 there.
    return (static_cast<long long>(room) * roomCells + cell) * (1LL << 32) +
           static_cast<unsigned>(targetRoom);
}

} // namespace

LinkLookup::LinkLookup(const std::vector<Room>& dungeon) : rooms(dungeon), tables(dungeon.size()) {
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        Table& table = tables[r];
        table.at.fill(-1);
        for (auto& edges : table.toward)
            edges.fill(-1);
        const std::vector<RoomLink>& links = rooms[r].links;
        // Backwards, so the first link of a cell is the one left in the table.
        for (int i = static_cast<int>(links.size()) - 1; i >= 0; --i) {
            const RoomLink& link = links[static_cast<std::size_t>(i)];
            if (!onGrid(link.x, link.y))
                continue;
            const int cell = link.y * roomSize + link.x;
            table.at[cell] = i;
            // A link with another dir is still found by at and leadsFrom, just not by toward.
            if (link.dir >= 0 && link.dir < directionCount)
                table.toward[cell][link.dir] = i;
            targets.insert(targetKey(static_cast<int>(r), cell, link.targetRoom));
        }
    }
}

const RoomLink* LinkLookup::toward(int room, int x, int y, int dir) const {
    if (!onGrid(x, y) || dir < 0 || dir >= directionCount)
        return nullptr;
    const int index = tables[room].toward[y * roomSize + x][dir];
    return index < 0 ? nullptr : &rooms[room].links[index];
}

const RoomLink* LinkLookup::at(int room, int x, int y) const {
    if (!onGrid(x, y))
        return nullptr;
    const int index = tables[room].at[y * roomSize + x];
    return index < 0 ? nullptr : &rooms[room].links[index];
}

bool LinkLookup::leadsFrom(int room, int x, int y, int targetRoom) const {
    return onGrid(x, y) && targets.count(targetKey(room, y * roomSize + x, targetRoom)) > 0;
}

int LinkLookup::indexOf(int room, const RoomLink* link) const {
    // Pointer subtraction: link must be non-null and point into this room's own list.
    return static_cast<int>(link - rooms[room].links.data());
}

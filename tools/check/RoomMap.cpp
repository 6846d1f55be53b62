/*
 * Turns the dungeon's rooms into Graphviz text held in one string; nothing is written to disk
 * here. A first pass emits a node for each room, a second an edge for each link. Both passes name
 * a room "r" plus its index in the vector, which is what ties the arrows to the boxes.
 */
#include "tools/check/RoomMap.h"

#include "dungeon/EnemyKinds.h"
#include "dungeon/GridRules.h"

#include <cstdio>

namespace {

std::string cellText(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Text inside a dot string: quotes and backslashes escaped, control bytes dropped.
std::string dotText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        // The cast keeps bytes from 0x80 up, as in UTF-8 text; as a signed char they would be
        // negative and dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            escaped += c;
    }
    return escaped;
}

// Adds keys lying in the room to those enemies drop; a drop counts only if the enemy's type is a
// known kind.
int keysIn(const Room& room) {
    int keys = 0;
    for (const RoomObject& object : room.objects)
        keys += object.type == ObjectType::Key;
    for (const Enemy& enemy : room.enemies)
        keys += isEnemyKind(enemy.type) && enemy.dropType == ObjectType::Key;
    return keys;
}

std::string roomNode(const std::vector<Room>& rooms, std::size_t r) {
    const Room& room = rooms[r];
    std::string label = "room " + std::to_string(r);
    // The line break is added after escaping, since dotText would double its backslash and
    // Graphviz would show it as text.
    if (!room.message.empty())
        label += "\\n" + dotText(room.message);
    const int keys = keysIn(room);
    if (keys > 0)
        label += "\\n" + std::to_string(keys) + (keys == 1 ? " key" : " keys");
    std::string line = "  r" + std::to_string(r) + " [label=\"" + label + "\"";
    if (r == 0)
        line += ", style=bold";
    if (keys > 0)
        line += ", color=goldenrod";
    return line + "];\n";
}

const char* linkKind(int type) {
    switch (type) {
    case 0: // an open passage, no wall drawn
        return "open";
    case Passage:
        return "passage";
    case WalkOn:
        return "stairs";
    case Door:
        return "door";
    case LockedDoor:
        return "locked door";
    default:
        return "unknown";
    }
}

// The link's index i leads the label, telling apart several links between the same two rooms: "0:
// door (6, 3) -> (0, 3)".
std::string linkEdge(std::size_t r, std::size_t i, const RoomLink& link) {
    std::string line = "  r" + std::to_string(r) + " -> r" + std::to_string(link.targetRoom) +
                       " [label=\"" + std::to_string(i) + ": " + linkKind(link.type) + " " +
                       cellText(link.x, link.y) + " -> " + cellText(link.targetX, link.targetY) +
                       "\"";
    if (link.type == LockedDoor)
        line += ", color=red, fontcolor=red, style=dashed";
    return line + "];\n";
}

} // namespace

std::string roomMapDot(const std::vector<Room>& rooms) {
    std::string dot = "digraph dungeon {\n  node [shape=box, fontname=\"monospace\"];\n"
                      "  edge [fontname=\"monospace\", fontsize=10];\n";
    for (std::size_t r = 0; r < rooms.size(); ++r)
        dot += roomNode(rooms, r);
    for (std::size_t r = 0; r < rooms.size(); ++r)
        for (std::size_t i = 0; i < rooms[r].links.size(); ++i)
            dot += linkEdge(r, i, rooms[r].links[i]);
    return dot + "}\n";
}

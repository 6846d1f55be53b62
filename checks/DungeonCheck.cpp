/*
 * Checks a dungeon text and gathers the findings in a DungeonReport. checkDungeon runs the loader
 * and the strict document check, and stops there if the loader refuses the text. Otherwise it
 * moves the rooms into the report, counts what they hold, runs DesignChecker and the separate room
 * checks over them, and last marks the findings that stem from misspelt keys. The checks read the
 * rooms inside the very report they add to, so the rooms must be in place first and stay
 * unchanged. The functions after checkDungeon derive cell marks, arrival cells and the summary
 * without changing their input.
 */
#include "checks/DungeonCheck.h"

#include "checks/CellName.h"
#include "checks/ChaseCheck.h"
#include "checks/CrowdCheck.h"
#include "checks/FoughtRoomWalk.h"
#include "checks/GoalSearch.h"
#include "checks/HiddenObjectCheck.h"
#include "checks/MessageFont.h"
#include "checks/StrictDocumentCheck.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/EnemyKinds.h"
#include "dungeon/HeroMove.h"
#include "dungeon/HeroRules.h"
#include "dungeon/LinkLookup.h"
#include "dungeon/RoomDrawing.h"
#include "dungeon/RoomShape.h"
#include "ui/BMPFont.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

namespace {

// The message line is centred on a 256-pixel screen with 6-pixel glyphs.
constexpr std::size_t maxMessageLength = 42;
// The status shows four digits; pick-up values beyond these also bring the hero's sums near the
// int limits, where the play stops adding.
constexpr int modLimit = 9999;
// Slots a hero can never free again beyond these leave too little room for keys and potions.
constexpr int maxLastingSlots = 6;

// Indexed by a link's dir, in the same order as stepX and stepY: messages name the edge from here
// while the checks step with those.
const char* const edgeNames[directionCount] = {"y - 1", "y + 1", "x + 1", "x - 1"};

std::string roomName(int room) {
    return "room " + std::to_string(room);
}

DocumentSpot roomSpot(int room, std::string key = "") {
    return DocumentSpot::ofRoom(room, std::move(key));
}

DocumentSpot elementSpot(int room, const char* list, std::size_t index, std::string key = "") {
    return DocumentSpot::ofElement(room, list, static_cast<int>(index), std::move(key));
}

// Has to hold before a dir indexes edgeNames, stepX or stepY, or the read falls outside the
// arrays.
bool isKnownEdge(int dir) {
    return dir >= 0 && dir < directionCount;
}

// Characters of UTF-8 text, as the screen shows them: continuation bytes take no place.
std::size_t characterCount(const std::string& text) {
    // A continuation byte has the top bits 10, so masked with 0xC0 it gives 0x80. A two-byte
    // letter such as C3 A9 therefore counts once, for its first byte.
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Per room and cell, the strongest kind of enemy standing there, or -1.
std::vector<std::array<int, roomCells>> strongestEnemies(const std::vector<Room>& rooms) {
    std::vector<std::array<int, roomCells>> kinds(rooms.size());
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        // -1 lies below kind 0, so an empty cell stays distinct from one holding the weakest kind,
        // and the maximum taken below works from the first enemy on.
        kinds[r].fill(-1);
        for (const Enemy& enemy : rooms[r].enemies)
            if (isEnemyKind(enemy.type)) // the loader keeps enemies on the grid
                kinds[r][enemy.y * roomSize + enemy.x] =
                    std::max(kinds[r][enemy.y * roomSize + enemy.x], enemy.type);
    }
    return kinds;
}

// A goal an enemy drops counts only when the enemy's kind is known, as any other enemy starts
// dead.
bool holdsGoal(const Room& room) {
    for (const RoomObject& object : room.objects)
        if (object.type == ObjectType::Goal)
            return true;
    for (const Enemy& enemy : room.enemies)
        if (enemy.dropType == ObjectType::Goal && isEnemyKind(enemy.type))
            return true;
    return false;
}

// Whether a hero arriving on any of the cells can leave the room for another one, with every
// enemy fought and keys enough for any door.
bool canLeave(const Room& room, int r, const std::vector<Arrival>& arrivals) {
    // 1 << 20 is 1,048,576 keys, so that running out of them is not what keeps the hero in.
    constexpr int anyKeys = 1 << 20;
    std::array<bool, roomCells> seen{};
    // Only a move into a different room counts as leaving: a passage from the room back into
    // itself is no way out.
    return walkFoughtRoom(room, arrivals, anyKeys, seen, [r](const HeroMove& move) {
        return move.leavesRoom() && move.toRoom != r;
    });
}

// Runs the design checks over loaded rooms. It uses startRoom and each link's targetRoom as
// indexes without testing them, so the rooms must come from a load that succeeded. It keeps
// references to the rooms and the report, and both must outlive it.
class DesignChecker {
  public:
    DesignChecker(const std::vector<Room>& dungeon, DungeonReport& out)
        : rooms(dungeon), report(out), links(dungeon) {}

    // The room loop has to come first: checkObjects and checkEnemies raise lastingSlots as they
    // go, and checkLastingSlots reads the total. With no goal object the search is left out, as it
    // could only repeat the error already given.
    void run() {
        checkStart();
        int goals = 0;
        for (int r = 0; r < int(rooms.size()); ++r) {
            checkMessage(r);
            goals += checkObjects(r);
            checkEnemies(r);
            checkLinks(r);
            checkWayOut(r);
        }
        if (goals == 0)
            report.error(DocumentSpot::document(),
                         "no goal object (type 10): the game cannot be won");
        else if (goals > 1)
            report.warn(DocumentSpot::document(),
                        std::to_string(goals) +
                            " goal objects: the first one reached ends the game");
        checkLastingSlots();
        if (goals > 0)
            searchForGoal();
    }

  private:
    const std::vector<Room>& rooms;
    DungeonReport& report;
    // Must be built from the same vector as rooms: checkTaking compares the addresses it returns
    // with those of the links in rooms, and a copy would make each link look hidden by another.
    const LinkLookup links;
    // Empty means not built yet. checkFairArrival fills it on first use, and all later arrivals
    // share it.
    std::vector<std::array<int, roomCells>> strongest; // per room and cell, built when needed
    int lastingSlots = 2;                              // the weapon and one armour

    void checkStart() {
        const FindingCell start{startRoom, startX, startY};
        if (!isFloorCell(rooms[startRoom], startX, startY))
            report.error(roomSpot(startRoom),
                         "the hero starts on " + cellName(startX, startY) + ", which is not floor",
                         {start});
        const Room& room = rooms[startRoom];
        // Two enemies on the start cell give two errors, each at its own x. An enemy of unknown
        // kind starts dead, so it is passed over.
        for (std::size_t i = 0; i < room.enemies.size(); ++i)
            if (room.enemies[i].x == startX && room.enemies[i].y == startY &&
                isEnemyKind(room.enemies[i].type))
                report.error(elementSpot(startRoom, "enemies", i, "x"),
                             "stands on " + cellName(startX, startY) +
                                 ", where the hero starts: the hero appears inside it",
                             {start});
    }

    void checkMessage(int r) {
        const std::string& message = rooms[r].message;
        // The limit is on glyphs, not bytes: 42 glyphs of 6 pixels take 252 of the 256 pixels and
        // 43 would take 258. A message can be both too long and wrong for the font, and then gets
        // two errors.
        const std::size_t characters = characterCount(message);
        if (characters > maxMessageLength)
            report.error(roomSpot(r, "message"), "message is " + std::to_string(characters) +
                                                     " characters long, the screen fits " +
                                                     std::to_string(maxMessageLength));
        const std::string faults = messageFontFaults(message);
        if (!faults.empty())
            report.error(roomSpot(r, "message"), faults);
    }

    // Serves the objects lying in a room and those enemies drop. The where given must be the
    // object itself, since the type and mod keys are named under it. A call can raise lastingSlots
    // by one, so it must be made once per object.
    void checkObject(const DocumentSpot& where, int type, int mod, const FindingCell& cell) {
        if (type < 0 || type >= objectTypeCount) {
            report.warn(where.withKey("type"),
                        "type " + std::to_string(type) +
                            " is no known object: no effect, no "
                            "picture, and it fills a slot for good",
                        {cell});
            ++lastingSlots;
        } else if (type == ObjectType::DefenceBonus || type == ObjectType::StrengthBonus) {
            ++lastingSlots;
        }
        // The two lower bounds differ: a weapon with mod 0 is warned about and one with mod 1 is
        // not, while armour passes with 0 and is warned about from -1 down.
        if (isWeaponType(type) && mod < 1)
            report.warn(where.withKey("mod"),
                        "weapon with mod " + std::to_string(mod) +
                            " can bring attack to 0, and the rolls then divide by zero",
                        {cell});
        if (isArmourType(type) && mod < 0)
            report.warn(where.withKey("mod"),
                        "armour with mod " + std::to_string(mod) +
                            " can bring defence below 0, and the rolls then divide by zero",
                        {cell});
        checkModRange(where, type, mod, cell);
    }

    // Potions, armour and weapons add their mod to the hero's hit points, defence or attack.
    void checkModRange(const DocumentSpot& where, int type, int mod, const FindingCell& cell) {
        // The range test relies on the numeric order of the object types: a type placed between
        // HealingPotion and OtherArmour is held to the limit as well.
        const bool added = (type >= ObjectType::HealingPotion && type <= ObjectType::OtherArmour) ||
                           isWeaponType(type);
        // Both ends are allowed: 9999 and -9999 pass, 10000 does not. A weapon with mod -10000
        // gets this warning as well as the one for a mod below 1.
        if (added && (mod < -modLimit || mod > modLimit))
            report.warn(where.withKey("mod"),
                        "mod " + std::to_string(mod) + " lies outside -" +
                            std::to_string(modLimit) + ".." + std::to_string(modLimit) +
                            ": the status shows four digits, and sums this large can reach the "
                            "int limits, where the rolls stop adding up",
                        {cell});
    }

    // Warns, at the element's x, when the cell it lies on is not floor; why tells what follows.
    void warnOffFloor(const DocumentSpot& where, const FindingCell& cell, const char* why) {
        if (!isFloorCell(rooms[cell.room], cell.x, cell.y))
            report.warn(where.withKey("x"), cellName(cell.x, cell.y) + " is not floor" + why,
                        {cell});
    }

    // Returns how many goal objects lie in the room, for run to add up.
    int checkObjects(int r) {
        const Room& room = rooms[r];
        int goals = 0;
        for (std::size_t i = 0; i < room.objects.size(); ++i) {
            const RoomObject& object = room.objects[i];
            const DocumentSpot where = elementSpot(r, "objects", i);
            const FindingCell cell{r, object.x, object.y};
            warnOffFloor(where, cell, ": it can never be taken");
            // Only earlier objects are compared and the first match ends the search, so each
            // object gets at most one such warning. With objects 0, 1 and 2 on one cell, 1 and 2
            // are both reported against 0.
            for (std::size_t j = 0; j < i; ++j)
                if (room.objects[j].x == object.x && room.objects[j].y == object.y) {
                    report.warn(where.withKey("x"),
                                "lies on " + cellName(object.x, object.y) + " with " + roomName(r) +
                                    ", object " + std::to_string(j) +
                                    ": only one is drawn, and this one turns up under the hero "
                                    "after that one is taken",
                                {cell});
                    break;
                }
            checkObject(where, object.type, object.mod, cell);
            goals += object.type == ObjectType::Goal;
        }
        return goals;
    }

    void checkEnemies(int r) {
        const Room& room = rooms[r];
        for (std::size_t i = 0; i < room.enemies.size(); ++i) {
            const Enemy& enemy = room.enemies[i];
            const DocumentSpot where = elementSpot(r, "enemies", i);
            const FindingCell cell{r, enemy.x, enemy.y};
            // An unknown kind ends the checks of this enemy: its cell and its drop go unreported,
            // and the drop takes no lasting slot, as the enemy never fights.
            if (!isEnemyKind(enemy.type)) {
                report.warn(where.withKey("type"),
                            "type " + std::to_string(enemy.type) +
                                " is no enemy kind: it starts dead and is never drawn",
                            {cell});
                continue;
            }
            warnOffFloor(where, cell, "");
            // The drop's keys sit in the enemy's nested object, so its findings point there, but
            // the cell marked for them is the enemy's own.
            if (enemy.dropType != noDrop)
                checkObject(where.inPart("object"), enemy.dropType, enemy.dropMod, cell);
        }
    }

    // Each link is tested for its own keys first, then for how it is taken, how it looks and where
    // it arrives.
    void checkLinks(int r) {
        const Room& room = rooms[r];
        for (std::size_t i = 0; i < room.links.size(); ++i) {
            const RoomLink& link = room.links[i];
            const DocumentSpot where = elementSpot(r, "links", i);
            const FindingCell cell{r, link.x, link.y};
            warnOffFloor(where, cell, ": the hero never stands there");
            // This has to come before the calls below, which use dir as an index. The unknown type
            // further down does not end the checks, since the link can still be taken.
            if (!isKnownEdge(link.dir)) {
                report.warn(where.withKey("dir"),
                            "dir " + std::to_string(link.dir) + " is no edge: it is never taken",
                            {cell});
                continue;
            }
            if (link.type < 0 || link.type >= linkTypeCount)
                report.warn(where.withKey("type"),
                            "type " + std::to_string(link.type) +
                                " is no passage kind: it shows as plain wall",
                            {cell});
            checkTaking(r, i, where);
            checkSight(r, link, where);
            checkArrival(r, i, where);
        }
    }

    // What the drawing shows of the link, against how it is taken.
    void checkSight(int r, const RoomLink& link, const DocumentSpot& where) {
        const Room& room = rooms[r];
        if (!isFloorCell(room, link.x, link.y))
            return; // no cell drawn there at all, reported above
        const FindingCell cell{r, link.x, link.y};
        const std::string what = "a type " + std::to_string(link.type) + " passage toward " +
                                 edgeNames[link.dir] + " at " + cellName(link.x, link.y);
        // Nothing is an error because the floor picture is lost along with the passage's.
        // FloorOnly is a warning: the cell still looks like floor, and only the passage goes
        // unseen.
        switch (linkSight(room, link)) {
        case LinkSight::Nothing:
            report.error(where.withKey("dir"),
                         "drawn as nothing: " + what +
                             " takes the place of the cell's floor but has no picture there, so "
                             "the cell shows as a hole the hero can still step on",
                         {cell});
            break;
        case LinkSight::FloorOnly:
            report.warn(where.withKey("dir"), "not drawn: " + what + " shows nothing", {cell});
            break;
        case LinkSight::Shown:
            break;
        }
    }

    // A walk-on passage is taken by stepping onto its cell, any other by pushing against the edge.
    void checkTaking(int r, std::size_t i, const DocumentSpot& where) {
        const Room& room = rooms[r];
        const RoomLink& link = room.links[i];
        const FindingCell cell{r, link.x, link.y};
        if (link.type == WalkOn) {
            // The lookup gives the one link that stepping onto the cell takes. Comparing addresses
            // rather than contents tells two identical links apart, so the finding falls on the
            // one that is passed over.
            if (links.at(r, link.x, link.y) != &link)
                report.warn(where,
                            "an earlier link on " + cellName(link.x, link.y) +
                                " is the one stepping there takes",
                            {cell});
            return;
        }
        // Links on one cell can all be taken if they face different edges, so a link is hidden
        // only by one with the same cell and the same dir.
        if (links.toward(r, link.x, link.y, link.dir) != &link) {
            report.warn(where, "an earlier link on the same cell and edge hides it", {cell});
            // A hidden link is never taken, so what lies beyond its edge no longer matters.
            return;
        }
        // For a link on the rim of the grid this cell lies outside it: from (3, 0) toward y - 1 it
        // is (3, -1). isFloorCell is asked about such cells too.
        const int bx = link.x + stepX[link.dir];
        const int by = link.y + stepY[link.dir];
        if (isFloorCell(room, bx, by))
            report.warn(where.withKey("dir"),
                        "the cell beyond, " + cellName(bx, by) +
                            ", is floor: pushing there walks on instead",
                        {cell, {r, bx, by}});
    }

    // The tests go from the worst down. An arrival off the floor or on a walk-on passage ends
    // them, because the later ones take it that the hero can stand where he arrives.
    void checkArrival(int r, std::size_t i, const DocumentSpot& where) {
        const RoomLink& link = rooms[r].links[i];
        const Room& target = rooms[link.targetRoom];
        const std::string arrival =
            cellName(link.targetX, link.targetY) + " of " + roomName(link.targetRoom);
        const DocumentSpot at = where.withKey("target");
        // The two ends of the passage, marked in each finding about this arrival: the link's own
        // cell and the cell it leads to.
        const std::vector<FindingCell> cells{{r, link.x, link.y},
                                             {link.targetRoom, link.targetX, link.targetY}};
        if (!isFloorCell(target, link.targetX, link.targetY)) {
            report.error(at, "arrives on " + arrival + ", which is not floor", cells);
            return;
        }
        const RoomLink* under = links.at(link.targetRoom, link.targetX, link.targetY);
        if (under && under->type == WalkOn) {
            report.error(at, "arrives on " + arrival + ", which is a walk-on passage", cells);
            return;
        }
        if (!hasWayBack(r, link))
            report.warn(at, "no passage back to " + roomName(r) + " at or beside " + arrival,
                        cells);
        else
            checkReturn(r, link, at);
        checkFairArrival(link, at, arrival, cells);
        // Only a walk-on passage is entered by walking, so only there can a held key carry the
        // hero straight on into the next one.
        if (link.type == WalkOn)
            checkBounce(r, link, at, cells);
    }

    // The cells beside the arrival count too: arriving on a walk-on passage is an error, so stairs
    // that lead back have to lie next to the arrival cell. Links on those cells count whatever
    // their kind or edge.
    bool hasWayBack(int r, const RoomLink& link) const {
        if (links.leadsFrom(link.targetRoom, link.targetX, link.targetY, r))
            return true;
        for (int d = 0; d < directionCount; ++d)
            if (links.leadsFrom(link.targetRoom, link.targetX + stepX[d], link.targetY + stepY[d],
                                r))
                return true;
        return false;
    }

    // A door or opening is paired with the link back on its arrival cell, which should bring the
    // hero back onto the door's own cell: one cell off, he comes back beside where he left.
    void checkReturn(int r, const RoomLink& link, const DocumentSpot& at) {
        if (link.type == WalkOn)
            return; // stairs are left from beside them, and come back beside them
        // The links a push on the arrival cell takes, one per edge: a room may hold tens of
        // thousands of links, so the lookup answers rather than a scan.
        for (int d = 0; d < directionCount; ++d) {
            const RoomLink* back = links.toward(link.targetRoom, link.targetX, link.targetY, d);
            // A link on this edge that leads to a third room, or a walk-on one, is not the other
            // half of the pair, so the search goes on to the next edge.
            if (!back || back->targetRoom != r || back->type == WalkOn)
                continue;
            if (back->targetX == link.x && back->targetY == link.y)
                return;
            // Steps along the rows and columns between the two cells. For a door at (3, 0), a way
            // back landing on (4, 0) is 1 off and is reported; one landing on (4, 1) is 2 off and
            // is not.
            const int off = std::abs(back->targetX - link.x) + std::abs(back->targetY - link.y);
            if (off == 1)
                report.warn(at,
                            "the way back, " + roomName(link.targetRoom) + ", link " +
                                std::to_string(links.indexOf(link.targetRoom, back)) +
                                ", lands on " + cellName(back->targetX, back->targetY) +
                                ", one cell off this passage at " + cellName(link.x, link.y),
                            {{r, link.x, link.y},
                             {r, back->targetX, back->targetY},
                             {link.targetRoom, back->x, back->y}});
            // The first pushed link back to room r, in edge order, settles the matter whether or
            // not it was reported, so a passage gets at most one such warning.
            return;
        }
    }

    // Arriving on or beside a strong enemy gives the player no time to act. One finding per cell
    // (the strongest enemy there), however many enemies a hostile file crowds onto it.
    void checkFairArrival(const RoomLink& link, const DocumentSpot& at, const std::string& arrival,
                          const std::vector<FindingCell>& cells) {
        if (strongest.empty())
            strongest = strongestEnemies(rooms);
        // Neighbours of an arrival on the rim can lie off the grid, and the index alone would not
        // show it: with rows of 7, (-1, 2) gives 2 * 7 - 1 = 13, which is the cell (6, 1). Such
        // cells count as empty.
        const auto kindAt = [&](int x, int y) {
            return onGrid(x, y) ? strongest[link.targetRoom][y * roomSize + x] : -1;
        };
        if (kindAt(link.targetX, link.targetY) >= 0)
            report.error(at,
                         "an enemy stands on the arrival " + arrival +
                             ": the hero arrives inside it, or the passage refuses him",
                         cells);
        for (int d = 0; d < directionCount; ++d) {
            const int nx = link.targetX + stepX[d];
            const int ny = link.targetY + stepY[d];
            const int kind = kindAt(nx, ny);
            // Kind 0 beside the arrival is let pass, though on the arrival cell itself it is an
            // error. Each neighbouring cell with a stronger kind gets its own warning.
            if (kind > 0) {
                // A copy, because the caller's cells also serve the findings made after this one.
                std::vector<FindingCell> marked = cells;
                marked.push_back({link.targetRoom, nx, ny});
                report.warn(at,
                            "a kind " + std::to_string(kind) + " enemy waits beside the arrival " +
                                arrival,
                            marked);
            }
        }
    }

    // A key still held keeps walking after a walk-on passage; it must not lead straight into a
    // walk-on passage again.
    void checkBounce(int r, const RoomLink& link, const DocumentSpot& at,
                     const std::vector<FindingCell>& cells) {
        const Room& room = rooms[r];
        const Room& target = rooms[link.targetRoom];
        for (int d = 0; d < directionCount; ++d) {
            // The hero enters the walk-on cell moving in d from the cell behind it.
            if (!isFloorCell(room, link.x - stepX[d], link.y - stepY[d]))
                continue;
            // The next step with the key still held. Stairs at (3, 3) entered from (2, 3) are
            // taken moving toward x + 1, so after arriving on (5, 5) the hero goes on to (6, 5).
            const int nx = link.targetX + stepX[d];
            const int ny = link.targetY + stepY[d];
            if (!isFloorCell(target, nx, ny))
                continue;
            const RoomLink* next = links.at(link.targetRoom, nx, ny);
            if (next && next->type == WalkOn) {
                std::vector<FindingCell> marked = cells;
                marked.push_back({link.targetRoom, nx, ny});
                report.warn(at,
                            "walking in toward " + std::string(edgeNames[d]) +
                                " and holding the key leads straight onto the walk-on passage at " +
                                cellName(nx, ny) + " of " + roomName(link.targetRoom),
                            marked);
                // One direction is enough: the other ways in would only repeat the warning for the
                // same link.
                return;
            }
        }
    }

    // A room the hero can enter but never leave, with no goal in it, ends every chance of winning.
    void checkWayOut(int r) {
        const std::vector<Arrival> arrivals = arrivalsInto(rooms, r);
        bool entered = false;
        // Only a link from another room with a known edge makes the room entered; one from the
        // room to itself does not. The break leaves just the inner loop, and the test of entered
        // ends the outer one.
        for (int s = 0; s < int(rooms.size()) && !entered; ++s)
            for (const RoomLink& link : rooms[s].links)
                if (s != r && link.targetRoom == r && isKnownEdge(link.dir)) {
                    entered = true;
                    break;
                }
        // The walk through the room is the costly test, so it comes last and runs only for rooms
        // that are entered and hold no goal.
        if (!entered || holdsGoal(rooms[r]) || canLeave(rooms[r], r, arrivals))
            return;
        std::vector<FindingCell> cells;
        for (const Arrival& arrival : arrivals)
            cells.push_back({r, arrival.x, arrival.y});
        report.error(roomSpot(r),
                     "can be entered but never left, and holds no goal: a hero who "
                     "goes in can no longer win",
                     cells);
    }

    // The count starts at 2, so four lasting objects bring it to 6, which passes, and a fifth
    // brings it to 7, which is reported.
    void checkLastingSlots() {
        if (lastingSlots > maxLastingSlots)
            report.warn(DocumentSpot::document(),
                        std::to_string(lastingSlots) +
                            " inventory slots can be taken for good (weapon, armour, bonuses, "
                            "unknown objects): too few of the " +
                            std::to_string(inventorySlots) + " are left for keys and potions");
    }

    // The first locked door the search could not get past, or else where the goal lies.
    std::string unreachedCause(const GoalSearch& search, std::vector<FindingCell>& cells) const {
        // A locked door that stopped the search explains more than the goal's place, so it is
        // named first. Its cell, or else the goal's, is added to cells to be marked with the
        // finding.
        if (search.shutDoor.found()) {
            const RoomLink& door = rooms[search.shutDoor.room].links[search.shutDoor.index];
            cells.push_back({search.shutDoor.room, door.x, door.y});
            return "the first locked door it cannot get past is " + roomName(search.shutDoor.room) +
                   ", link " + std::to_string(search.shutDoor.index) + " at " +
                   cellName(door.x, door.y) + " toward " + edgeNames[door.dir] +
                   ", with no key left for it";
        }
        // With no door to blame, the first goal in room and list order is named, even when the
        // dungeon holds several.
        for (int r = 0; r < int(rooms.size()); ++r) {
            for (std::size_t i = 0; i < rooms[r].objects.size(); ++i) {
                const RoomObject& goal = rooms[r].objects[i];
                if (goal.type != ObjectType::Goal)
                    continue;
                cells.push_back({r, goal.x, goal.y});
                const std::string what = roomName(r) + ", object " + std::to_string(i) +
                                         ", the goal at " + cellName(goal.x, goal.y);
                if (!isFloorCell(rooms[r], goal.x, goal.y))
                    return what + ", lies on no floor";
                return "no way leads to " + what;
            }
        }
        // run starts the search only after counting a goal object, so the loop above finds one and
        // this line just ends the function.
        return "there is no goal";
    }

    // Only for the InventoryFull outcome: the room and index in fullGoal are used without a test.
    void reportFullGoal(const GoalSearch& search) {
        const RoomObject& goal = rooms[search.fullGoal.room].objects[search.fullGoal.index];
        const int keys = search.keysAtFullGoal;
        report.error(elementSpot(search.fullGoal.room, "objects", search.fullGoal.index),
                     "the goal at " + cellName(goal.x, goal.y) + " is reached only with all " +
                         std::to_string(inventorySlots) + " inventory slots full (" +
                         std::to_string(keys) + (keys == 1 ? " key" : " keys") +
                         " and what the hero starts with): it cannot be taken",
                     {{search.fullGoal.room, goal.x, goal.y}});
    }

    void searchForGoal() {
        GoalSearch search;
        search.run(rooms, links, startRoom, startX, startY);
        // Outcomes that leave the search skipped or cut short return at once, as the loop after
        // the switch reads roomReached, cellReached and doorOpened as complete and would report
        // places merely not visited. The others go on to it, even when the goal is out of reach.
        switch (search.outcome) {
        case GoalSearch::Outcome::TooManyKeysOrDoors:
            report.warn(DocumentSpot::document(),
                        "more than 64 keys or locked doors: the goal search is skipped");
            return;
        case GoalSearch::Outcome::Undecided:
            report.warn(DocumentSpot::document(),
                        "could not decide whether the goal is reachable: the search stopped at its "
                        "cap of " +
                            std::to_string(goalSearchStateLimit) + " states or " +
                            std::to_string(goalSearchStepLimit) +
                            " moves (too many keys and locked doors to follow)");
            return;
        case GoalSearch::Outcome::Unreached: {
            std::vector<FindingCell> cells;
            const std::string cause = unreachedCause(search, cells);
            report.error(DocumentSpot::document(),
                         "the goal cannot be reached from the start with the keys the dungeon "
                         "provides: " +
                             cause,
                         cells);
            break;
        }
        case GoalSearch::Outcome::InventoryFull:
            reportFullGoal(search);
            break;
        case GoalSearch::Outcome::Reached:
            break;
        }
        for (std::size_t r = 0; r < rooms.size(); ++r) {
            // One warning stands for the whole room: its locked doors are skipped, since they are
            // out of reach for the same reason.
            if (!search.roomReached[r]) {
                report.warn(roomSpot(int(r)), "cannot be reached from the start");
                continue;
            }
            for (std::size_t i = 0; i < rooms[r].links.size(); ++i) {
                const RoomLink& link = rooms[r].links[i];
                // A door is reported only if the hero can get to its cell. Otherwise it is the way
                // there that stops him, not the missing key.
                if (link.type == LockedDoor && !search.doorOpened[r][i] &&
                    search.cellReached[r][link.y * roomSize + link.x])
                    report.warn(elementSpot(int(r), "links", i),
                                "this locked door can never be opened: no key is left for it",
                                {{int(r), link.x, link.y}});
            }
        }
    }
};

// The totals take in every element, the counts by type only known types: of five enemies with one
// of unknown kind, enemies is 5 and the kinds add up to 4. It adds to what the report holds, so it
// must run once.
void count(DungeonReport& report) {
    for (const Room& room : report.rooms) {
        for (const Enemy& enemy : room.enemies) {
            ++report.enemies;
            if (isEnemyKind(enemy.type))
                ++report.enemiesByKind[enemy.type];
            if (isEnemyKind(enemy.type) && enemy.dropType != noDrop)
                ++report.drops;
        }
        for (const RoomObject& object : room.objects) {
            ++report.objects;
            if (object.type >= 0 && object.type < objectTypeCount)
                ++report.objectsByType[object.type];
        }
        for (const RoomLink& link : room.links) {
            ++report.links;
            if (link.type >= 0 && link.type < linkTypeCount)
                ++report.linksByType[link.type];
        }
    }
}

// What the design checks find about an element with a misspelt key mostly comes from the key the
// game did not read: marked so, and shown after the rest.
void markFollowOns(DungeonReport& report, std::size_t from,
                   const std::vector<DocumentSpot>& misspelt) {
    // A file may misspell tens of thousands of keys: looked up, not scanned.
    using Element = std::tuple<int, std::string, int>;
    // Leaves out the key, so one misspelt key marks the findings on every key of its element. The
    // list is null for a spot on the room itself, and a string cannot be built from null, so it
    // becomes an empty one.
    const auto elementOf = [](const DocumentSpot& spot) {
        return Element{spot.room, spot.list ? spot.list : "", spot.index};
    };
    std::set<Element> elements;
    // A spot outside any room is left out, or one misspelt key at the top of the document would
    // mark all findings about the dungeon as a whole.
    for (const DocumentSpot& spot : misspelt)
        if (spot.room >= 0)
            elements.insert(elementOf(spot));
    // Starts after the loader's and the strict check's findings, which report the document itself,
    // the misspelling included, and so do not follow from it.
    for (std::size_t i = from; i < report.findings.size(); ++i)
        if (report.findings[i].spot.room >= 0 && elements.count(elementOf(report.findings[i].spot)))
            report.findings[i].follows = true;
}

} // namespace

void DungeonReport::add(Severity severity, const DocumentSpot& spot, const std::string& what,
                        std::vector<FindingCell> cells, bool follows) {
    const std::string name = spotName(spot);
    // The text carries the name of its spot in front, unless the spot has none, so it can be read
    // without the spot.
    Finding finding{severity, spot, std::move(cells), name.empty() ? what : name + ": " + what,
                    follows};
    (severity == Severity::Error ? errors : warnings).push_back(finding.text);
    // Moved last, because the line before still copies the text out of it. Each finding thus
    // stands in findings and, as text alone, in errors or warnings.
    findings.push_back(std::move(finding));
}

DungeonReport checkDungeon(const std::string& text) {
    DungeonReport report;
    std::vector<DocumentProblem> problems;
    std::vector<Room> loaded;
    const bool sound = parseDungeon(text, loaded, problems);
    for (const DocumentProblem& problem : problems) {
        // Added by hand, not through add, which would put the spot's name in front of a text that
        // is used here as it is. Both lists have to be filled, as summaryLine counts errors and
        // not findings.
        report.findings.push_back({Severity::Error, problem.spot, {}, problem.text, false});
        report.errors.push_back(problem.text);
    }
    std::vector<DocumentSpot> misspelt;
    // Runs on a refused text as well, so its author sees these findings together with the
    // loader's.
    checkDocumentStrictly(text, report, misspelt);
    // The report's rooms stay empty here, and that is how summaryLine tells a refused file from a
    // loaded one.
    if (!sound)
        return report;
    // Findings from this index on come from the design checks, and markFollowOns looks at no
    // others.
    const std::size_t strictEnd = report.findings.size();
    // The rooms must reach their final place before DesignChecker is built, since it keeps
    // references to them and its link lookup is made from them.
    report.rooms = std::move(loaded);
    count(report);
    DesignChecker(report.rooms, report).run();
    warnAboutHiddenObjects(report.rooms, report);
    warnAboutStalledEnemies(report.rooms, report);
    warnAboutDiagonalWaits(report.rooms, report);
    warnAboutCrowds(report.rooms, report);
    // Has to be the last step, so that it also covers the findings of the four checks just above.
    markFollowOns(report, strictEnd, misspelt);
    return report;
}

// One list of marks per room, empty for each room without findings. Warnings go in first, so where
// a cell has both, the error's mark comes later in the list. A cell named by several findings is
// listed several times, and cells outside the rooms or the grid are dropped, which for a refused
// file means all of them.
std::vector<std::vector<MarkedCell>> markedCells(const DungeonReport& report) {
    std::vector<std::vector<MarkedCell>> marks(report.rooms.size());
    for (const Severity severity : {Severity::Warning, Severity::Error})
        for (const Finding& finding : report.findings)
            if (finding.severity == severity)
                for (const FindingCell& cell : finding.cells)
                    if (cell.room >= 0 && cell.room < static_cast<int>(marks.size()) &&
                        onGrid(cell.x, cell.y))
                        marks[cell.room].push_back({cell.x, cell.y, severity == Severity::Error});
    return marks;
}

// Each cell is listed once, with the facing of the first way found onto it. The start comes before
// the links, so startFacing wins on the start cell. Links from the room into itself count as
// arrivals too.
std::vector<Arrival> arrivalsInto(const std::vector<Room>& rooms, int room) {
    std::vector<Arrival> arrivals;
    const auto add = [&](int x, int y, int dir) {
        for (const Arrival& known : arrivals)
            if (known.x == x && known.y == y)
                return;
        arrivals.push_back({x, y, dir});
    };
    if (room == startRoom)
        add(startX, startY, startFacing);
    for (const Room& source : rooms)
        for (const RoomLink& link : source.links)
            if (link.targetRoom == room)
                // A walk-on cell is taken by stepping onto it; everything else by a push.
                add(link.targetX, link.targetY, arrivalFacing(link, link.type != WalkOn));
    return arrivals;
}

namespace {

// "1 error", "2 errors".
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string summaryLine(const DungeonReport& report) {
    // Names the numbers that the counts stand for, last one included: a count of 3 under the word
    // kind gives "by kind 0..2:".
    const auto range = [](const char* what, int count) {
        return std::string("by ") + what + " 0.." + std::to_string(count - 1) + ":";
    };
    static const std::string kindRange = range("kind", enemyKindCount);
    static const std::string objectTypeRange = range("type", objectTypeCount);
    static const std::string linkTypeRange = range("type", linkTypeCount);
    const std::string verdict = counted(report.errors.size(), "error", "errors") + ", " +
                                counted(report.warnings.size(), "warning", "warnings");
    // The counts would all be 0 here and read like an empty dungeon, so only the verdict is given.
    if (report.rooms.empty())
        return "not loaded: the game refuses this file, so its rooms were not checked; " + verdict;
    // Takes the counts as auto because the arrays differ in length. The counts 2, 0 and 1 with the
    // range "by kind 0..2:" give " (by kind 0..2: 2 0 1)", leading space included, so it can
    // follow straight after the total.
    const auto list = [](const auto& counts, const char* what) {
        std::string text;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (!text.empty())
                text += " ";
            text += std::to_string(counts[i]);
        }
        return std::string(" (") + what + " " + text + ")";
    };
    return counted(report.rooms.size(), "room", "rooms") + ", " +
           counted(std::size_t(report.enemies), "enemy", "enemies") +
           list(report.enemiesByKind, kindRange.c_str()) + ", " +
           counted(std::size_t(report.objects), "object", "objects") +
           list(report.objectsByType, objectTypeRange.c_str()) + " and " +
           std::to_string(report.drops) + " left by enemies, " +
           counted(std::size_t(report.links), "link", "links") +
           list(report.linksByType, linkTypeRange.c_str()) + "; " + verdict;
}

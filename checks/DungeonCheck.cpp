#include "checks/DungeonCheck.h"

#include "checks/CellName.h"
#include "checks/ChaseCheck.h"
#include "checks/CrowdCheck.h"
#include "checks/GoalSearch.h"
#include "checks/HiddenObjectCheck.h"
#include "checks/MessageFont.h"
#include "checks/StrictDocumentCheck.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/EnemyKinds.h"
#include "dungeon/HeroRules.h"
#include "dungeon/LinkLookup.h"
#include "dungeon/RoomDrawing.h"
#include "dungeon/RoomShape.h"
#include "ui/BMPFont.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The message line is centred on a 256-pixel screen with 6-pixel glyphs.
constexpr std::size_t maxMessageLength = 42;
// The status shows four digits; pick-up values beyond these also bring the hero's sums near the
// int limits, where the play stops adding.
constexpr int modLimit = 9999;
// Slots a hero can never free again beyond these leave too little room for keys and potions.
constexpr int maxLastingSlots = 6;

const char* const edgeNames[directionCount] = {"y - 1", "y + 1", "x + 1", "x - 1"};

std::string roomName(int room) {
    return "room " + std::to_string(room);
}

std::string elementName(int room, const char* kind, std::size_t index) {
    return roomName(room) + ", " + kind + " " + std::to_string(index);
}

bool isKnownEdge(int dir) {
    return dir >= 0 && dir < directionCount;
}

// Per room and cell, the strongest kind of enemy standing there, or -1.
std::vector<std::array<int, roomCells>> strongestEnemies(const std::vector<Room>& rooms) {
    std::vector<std::array<int, roomCells>> kinds(rooms.size());
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        kinds[r].fill(-1);
        for (const Enemy& enemy : rooms[r].enemies)
            if (isEnemyKind(enemy.type)) // the loader keeps enemies on the grid
                kinds[r][enemy.y * roomSize + enemy.x] =
                    std::max(kinds[r][enemy.y * roomSize + enemy.x], enemy.type);
    }
    return kinds;
}

// Whether the cell carries the wall or front edge the link leaves over.
bool carriesEdge(const Room& room, const RoomLink& link) {
    switch (link.dir) {
    case TowardXMinus:
        return hasLeftWall(room, link.x, link.y);
    case TowardYMinus:
        return hasBackWall(room, link.x, link.y);
    case TowardXPlus:
        // x + 1 rather than w - 1: cells lie in 0..6, while w may be any int.
        return link.x + 1 == room.w;
    case TowardYPlus:
        return link.y + 1 == room.h;
    default:
        return false;
    }
}

// Whether the drawing shows the link at all, as the room drawing's tables say. A type outside
// 0..4 has a warning of its own, so it counts as shown wherever its edge is drawn.
bool isDrawn(const Room& room, const RoomLink& link) {
    if (linkLeavesFloorOut(link.dir, link.type))
        return true;
    const bool known = link.type >= 0 && link.type <= LockedDoor;
    return carriesEdge(room, link) && (!known || edgeShowsLink(link.dir, link.type));
}

class DesignChecker {
  public:
    DesignChecker(const std::vector<Room>& dungeon, DungeonReport& out)
        : rooms(dungeon), report(out), links(dungeon) {}

    void run() {
        checkStart();
        int goals = 0;
        for (int r = 0; r < int(rooms.size()); ++r) {
            checkMessage(r);
            goals += checkObjects(r);
            checkEnemies(r);
            checkLinks(r);
        }
        if (goals == 0)
            error("", "no goal object (type 10): the game cannot be won");
        else if (goals > 1)
            warn("", std::to_string(goals) + " goal objects: the first one reached ends the game");
        checkLastingSlots();
        if (goals > 0)
            searchForGoal();
    }

  private:
    const std::vector<Room>& rooms;
    DungeonReport& report;
    const LinkLookup links;
    std::vector<std::array<int, roomCells>> strongest; // per room and cell, built when needed
    int lastingSlots = 2;                              // the weapon and one armour

    void error(const std::string& where, const std::string& what) {
        report.errors.push_back(where.empty() ? what : where + ": " + what);
    }
    void warn(const std::string& where, const std::string& what) {
        report.warnings.push_back(where.empty() ? what : where + ": " + what);
    }

    void checkStart() {
        if (!isFloorCell(rooms[startRoom], startX, startY))
            error(roomName(startRoom),
                  "the hero starts on " + cellName(startX, startY) + ", which is not floor");
    }

    void checkMessage(int r) {
        const std::string& message = rooms[r].message;
        if (message.size() > maxMessageLength)
            error(roomName(r), "message is " + std::to_string(message.size()) +
                                   " characters long, the screen fits " +
                                   std::to_string(maxMessageLength));
        const std::string faults = messageFontFaults(message);
        if (!faults.empty())
            error(roomName(r), faults);
    }

    void checkObject(const std::string& where, int type, int mod) {
        if (type < 0 || type > Goal) {
            warn(where, "type " + std::to_string(type) +
                            " is no known object: no effect, no "
                            "picture, and it fills a slot for good");
            ++lastingSlots;
        } else if (type == DefenceBonus || type == StrengthBonus) {
            ++lastingSlots;
        }
        if (isWeaponType(type) && mod < 1)
            warn(where, "weapon with mod " + std::to_string(mod) +
                            " can bring attack to 0, and the rolls then divide by zero");
        if (isArmourType(type) && mod < 0)
            warn(where, "armour with mod " + std::to_string(mod) +
                            " can bring defence below 0, and the rolls then divide by zero");
        checkModRange(where, type, mod);
    }

    // Potions, armour and weapons add their mod to the hero's hit points, defence or attack.
    void checkModRange(const std::string& where, int type, int mod) {
        const bool added = (type >= HealingPotion && type <= OtherArmour) || isWeaponType(type);
        if (added && (mod < -modLimit || mod > modLimit))
            warn(where, "mod " + std::to_string(mod) + " lies outside -" +
                            std::to_string(modLimit) + ".." + std::to_string(modLimit) +
                            ": the status shows four digits, and sums this large can reach the "
                            "int limits, where the rolls stop adding up");
    }

    int checkObjects(int r) {
        const Room& room = rooms[r];
        int goals = 0;
        for (std::size_t i = 0; i < room.objects.size(); ++i) {
            const RoomObject& object = room.objects[i];
            const std::string where = elementName(r, "object", i);
            if (!isFloorCell(room, object.x, object.y))
                warn(where, cellName(object.x, object.y) + " is not floor: it can never be taken");
            checkObject(where, object.type, object.mod);
            goals += object.type == Goal;
        }
        return goals;
    }

    void checkEnemies(int r) {
        const Room& room = rooms[r];
        for (std::size_t i = 0; i < room.enemies.size(); ++i) {
            const Enemy& enemy = room.enemies[i];
            const std::string where = elementName(r, "enemy", i);
            if (!isEnemyKind(enemy.type)) {
                warn(where, "type " + std::to_string(enemy.type) +
                                " is no enemy kind: it starts dead and is never drawn");
                continue;
            }
            if (!isFloorCell(room, enemy.x, enemy.y))
                warn(where, cellName(enemy.x, enemy.y) + " is not floor");
            if (enemy.dropType != noDrop)
                checkObject(where + ", object", enemy.dropType, enemy.dropMod);
        }
    }

    void checkLinks(int r) {
        const Room& room = rooms[r];
        for (std::size_t i = 0; i < room.links.size(); ++i) {
            const RoomLink& link = room.links[i];
            const std::string where = elementName(r, "link", i);
            if (!isFloorCell(room, link.x, link.y))
                warn(where,
                     cellName(link.x, link.y) + " is not floor: the hero never stands there");
            if (!isKnownEdge(link.dir)) {
                warn(where, "dir " + std::to_string(link.dir) + " is no edge: it is never taken");
                continue;
            }
            if (link.type < 0 || link.type > LockedDoor)
                warn(where, "type " + std::to_string(link.type) +
                                " is no passage kind: it shows as plain wall");
            checkTaking(r, i, where);
            if (!isDrawn(room, link))
                warn(where, "not drawn: a type " + std::to_string(link.type) + " passage toward " +
                                edgeNames[link.dir] + " shows nothing at " +
                                cellName(link.x, link.y));
            checkArrival(r, link, where);
        }
    }

    // A walk-on passage is taken by stepping onto its cell, any other by pushing against the edge.
    void checkTaking(int r, std::size_t i, const std::string& where) {
        const Room& room = rooms[r];
        const RoomLink& link = room.links[i];
        if (link.type == WalkOn) {
            if (links.at(r, link.x, link.y) != &link)
                warn(where, "an earlier link on " + cellName(link.x, link.y) +
                                " is the one stepping there takes");
            return;
        }
        if (links.toward(r, link.x, link.y, link.dir) != &link) {
            warn(where, "an earlier link on the same cell and edge hides it");
            return;
        }
        const int bx = link.x + stepX[link.dir];
        const int by = link.y + stepY[link.dir];
        if (isFloorCell(room, bx, by))
            warn(where, "the cell beyond, " + cellName(bx, by) +
                            ", is floor: pushing there walks on instead");
    }

    void checkArrival(int r, const RoomLink& link, const std::string& where) {
        const Room& target = rooms[link.targetRoom];
        const std::string arrival =
            cellName(link.targetX, link.targetY) + " of " + roomName(link.targetRoom);
        if (!isFloorCell(target, link.targetX, link.targetY)) {
            error(where, "arrives on " + arrival + ", which is not floor");
            return;
        }
        const RoomLink* under = links.at(link.targetRoom, link.targetX, link.targetY);
        if (under && under->type == WalkOn) {
            error(where, "arrives on " + arrival + ", which is a walk-on passage");
            return;
        }
        if (!hasWayBack(r, link))
            warn(where, "no passage back to " + roomName(r) + " at or beside " + arrival);
        checkFairArrival(link, where, arrival);
        if (link.type == WalkOn)
            checkBounce(r, link, where);
    }

    bool hasWayBack(int r, const RoomLink& link) const {
        if (links.leadsFrom(link.targetRoom, link.targetX, link.targetY, r))
            return true;
        for (int d = 0; d < directionCount; ++d)
            if (links.leadsFrom(link.targetRoom, link.targetX + stepX[d], link.targetY + stepY[d],
                                r))
                return true;
        return false;
    }

    // Arriving on or beside a strong enemy gives the player no time to act. One warning per cell
    // (the strongest enemy there), however many enemies a hostile file crowds onto it.
    void checkFairArrival(const RoomLink& link, const std::string& where,
                          const std::string& arrival) {
        if (strongest.empty())
            strongest = strongestEnemies(rooms);
        const auto kindAt = [&](int x, int y) {
            return onGrid(x, y) ? strongest[link.targetRoom][y * roomSize + x] : -1;
        };
        if (kindAt(link.targetX, link.targetY) >= 0)
            warn(where, "an enemy stands on the arrival " + arrival);
        for (int d = 0; d < directionCount; ++d) {
            const int kind = kindAt(link.targetX + stepX[d], link.targetY + stepY[d]);
            if (kind > 0)
                warn(where, "a kind " + std::to_string(kind) + " enemy waits beside the arrival " +
                                arrival);
        }
    }

    // A key still held keeps walking after a walk-on passage; it must not lead straight into a
    // walk-on passage again.
    void checkBounce(int r, const RoomLink& link, const std::string& where) {
        const Room& room = rooms[r];
        const Room& target = rooms[link.targetRoom];
        for (int d = 0; d < directionCount; ++d) {
            // The hero enters the walk-on cell moving in d from the cell behind it.
            if (!isFloorCell(room, link.x - stepX[d], link.y - stepY[d]))
                continue;
            const int nx = link.targetX + stepX[d];
            const int ny = link.targetY + stepY[d];
            if (!isFloorCell(target, nx, ny))
                continue;
            const RoomLink* next = links.at(link.targetRoom, nx, ny);
            if (next && next->type == WalkOn) {
                warn(where, "walking in toward " + std::string(edgeNames[d]) +
                                " and holding the key leads straight onto the walk-on passage at " +
                                cellName(nx, ny) + " of " + roomName(link.targetRoom));
                return;
            }
        }
    }

    void checkLastingSlots() {
        if (lastingSlots > maxLastingSlots)
            warn("", std::to_string(lastingSlots) +
                         " inventory slots can be taken for good (weapon, armour, bonuses, unknown "
                         "objects): too few of the " +
                         std::to_string(inventorySlots) + " are left for keys and potions");
    }

    // The first locked door the search could not get past, or else where the goal lies.
    std::string unreachedCause(const GoalSearch& search) const {
        if (search.shutDoor.found()) {
            const RoomLink& door = rooms[search.shutDoor.room].links[search.shutDoor.index];
            return "the first locked door it cannot get past is " +
                   elementName(search.shutDoor.room, "link", search.shutDoor.index) + " at " +
                   cellName(door.x, door.y) + " toward " + edgeNames[door.dir] +
                   ", with no key left for it";
        }
        for (int r = 0; r < int(rooms.size()); ++r) {
            for (std::size_t i = 0; i < rooms[r].objects.size(); ++i) {
                const RoomObject& goal = rooms[r].objects[i];
                if (goal.type != Goal)
                    continue;
                const std::string what =
                    elementName(r, "object", i) + ", the goal at " + cellName(goal.x, goal.y);
                if (!isFloorCell(rooms[r], goal.x, goal.y))
                    return what + ", lies on no floor";
                return "no way leads to " + what;
            }
        }
        return "there is no goal";
    }

    void reportFullGoal(const GoalSearch& search) {
        const RoomObject& goal = rooms[search.fullGoal.room].objects[search.fullGoal.index];
        const int keys = search.keysAtFullGoal;
        error(elementName(search.fullGoal.room, "object", search.fullGoal.index),
              "the goal at " + cellName(goal.x, goal.y) + " is reached only with all " +
                  std::to_string(inventorySlots) + " inventory slots full (" +
                  std::to_string(keys) + (keys == 1 ? " key" : " keys") +
                  " and what the hero starts with): it cannot be taken");
    }

    void searchForGoal() {
        GoalSearch search;
        search.run(rooms, links, startRoom, startX, startY);
        switch (search.outcome) {
        case GoalSearch::Outcome::TooManyKeysOrDoors:
            warn("", "more than 64 keys or locked doors: the goal search is skipped");
            return;
        case GoalSearch::Outcome::Undecided:
            warn("", "could not decide whether the goal is reachable: the search stopped at its "
                     "cap of " +
                         std::to_string(goalSearchStateLimit) + " states or " +
                         std::to_string(goalSearchStepLimit) +
                         " moves (too many keys and locked doors to follow)");
            return;
        case GoalSearch::Outcome::Unreached:
            error("", "the goal cannot be reached from the start with the keys the dungeon "
                      "provides: " +
                          unreachedCause(search));
            break;
        case GoalSearch::Outcome::InventoryFull:
            reportFullGoal(search);
            break;
        case GoalSearch::Outcome::Reached:
            break;
        }
        for (std::size_t r = 0; r < rooms.size(); ++r) {
            if (!search.roomReached[r]) {
                warn(roomName(int(r)), "cannot be reached from the start");
                continue;
            }
            for (std::size_t i = 0; i < rooms[r].links.size(); ++i) {
                const RoomLink& link = rooms[r].links[i];
                if (link.type == LockedDoor && !search.doorOpened[r][i] &&
                    search.cellReached[r][link.y * roomSize + link.x])
                    warn(elementName(int(r), "link", i),
                         "this locked door can never be opened: no key is left for it");
            }
        }
    }
};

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
            if (object.type >= 0 && object.type <= Goal)
                ++report.objectsByType[object.type];
        }
        for (const RoomLink& link : room.links) {
            ++report.links;
            if (link.type >= 0 && link.type <= LockedDoor)
                ++report.linksByType[link.type];
        }
    }
}

} // namespace

DungeonReport checkDungeon(const std::string& text) {
    DungeonReport report;
    const bool loaded = parseDungeon(text, report.rooms, &report.errors);
    checkDocumentStrictly(text, report.errors, report.warnings);
    if (!loaded)
        return report;
    count(report);
    DesignChecker(report.rooms, report).run();
    warnAboutHiddenObjects(report.rooms, report.warnings);
    warnAboutStalledEnemies(report.rooms, report.warnings);
    warnAboutDiagonalWaits(report.rooms, report.warnings);
    warnAboutCrowds(report.rooms, report.warnings);
    return report;
}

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
    static const std::string kindRange = "by kind 0.." + std::to_string(enemyKindCount - 1) + ":";
    const std::string verdict = counted(report.errors.size(), "error", "errors") + ", " +
                                counted(report.warnings.size(), "warning", "warnings");
    if (report.rooms.empty())
        return "not loaded: the game refuses this file, so its rooms were not checked; " + verdict;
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
           list(report.objectsByType, "by type 0..10:") + " and " + std::to_string(report.drops) +
           " left by enemies, " + counted(std::size_t(report.links), "link", "links") +
           list(report.linksByType, "by type 0..4:") + "; " + verdict;
}

#include "checks/GoalSearch.h"

#include "dungeon/EnemyKinds.h"
#include "dungeon/HeroMove.h"
#include "dungeon/LinkLookup.h"
#include "dungeon/RoomShape.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <utility>

namespace {

constexpr int maxTracked = 64; // keys and doors are bits of one word each
// Keys enough for any door: the moves between cells are found once, whatever is carried.
constexpr int anyKeys = 1 << 20;

int nodeOf(int room, int x, int y) {
    return room * roomCells + y * roomSize + x;
}

// One move out of a cell: to another cell, through a locked door (door >= 0, opened with needs
// keys carried, of which it uses up uses) or not; walks is set for a step within the room, the
// only move that picks things up.
struct Move {
    int to;
    int door;
    int needs;
    int uses;
    bool walks;
};

// A room as the hero's moves meet it in the search: the enemies fought, the links looked up.
struct SearchView {
    const Room& room;
    const LinkLookup& links;
    int r;
    bool isFree(int x, int y) const { return isFloorCell(room, x, y); }
    bool hasEnemy(int, int) const { return false; }
    const RoomLink* linkAt(int x, int y) const { return links.at(r, x, y); }
    const RoomLink* linkToward(int x, int y, int dir) const { return links.toward(r, x, y, dir); }
};

// The locked doors by room and link (-1 for other links), numbered in dungeon order.
struct DoorTable {
    std::vector<std::vector<int>> ids;
    std::vector<std::pair<int, int>> links; // room and link of each door

    explicit DoorTable(const std::vector<Room>& rooms) : ids(rooms.size()) {
        for (std::size_t r = 0; r < rooms.size(); ++r) {
            for (std::size_t i = 0; i < rooms[r].links.size(); ++i) {
                const bool locked = rooms[r].links[i].type == LockedDoor;
                ids[r].push_back(locked ? static_cast<int>(links.size()) : -1);
                if (locked)
                    links.push_back({static_cast<int>(r), static_cast<int>(i)});
            }
        }
    }
};

// The hero's move from (x, y) of room r toward dir, as a move between cells; false when there
// is none that way.
bool cellMove(const std::vector<Room>& rooms, const LinkLookup& links, const DoorTable& doors,
              const LockedDoorKeys& doorKeys, int r, int x, int y, int dir, Move& out) {
    const HeroMove move =
        chooseHeroMove(SearchView{rooms[r], links, r}, x, y, dir, anyKeys, doorKeys);
    if (!move.moves())
        return false;
    out.to = nodeOf(move.leavesRoom() ? move.toRoom : r, move.toX, move.toY);
    out.door = move.opensDoor ? doors.ids[r][links.indexOf(r, move.link)] : -1;
    out.needs = move.keysNeeded;
    out.uses = move.keysUsed;
    out.walks = move.kind == HeroMove::Kind::Walk;
    return true;
}

// Whether a move may be followed with carried keys: a door once opened stays open, a shut one
// needs its keys.
bool doorLets(const Move& move, bool opened, int carried) {
    return move.door < 0 || opened || carried >= move.needs;
}

// The hero's possible moves between cells (room * 49 + cell), and the areas they make.
class CellGraph {
  public:
    CellGraph(const std::vector<Room>& rooms, const LinkLookup& links, const DoorTable& doors,
              const LockedDoorKeys& doorKeys)
        : moves(rooms.size() * roomCells) {
        for (int r = 0; r < static_cast<int>(rooms.size()); ++r)
            for (int cell = 0; cell < roomCells; ++cell)
                for (int d = 0; d < directionCount; ++d) {
                    Move move{};
                    if (cellMove(rooms, links, doors, doorKeys, r, cell % roomSize, cell / roomSize,
                                 d, move))
                        moves[r * roomCells + cell].push_back(move);
                }
    }

    // Tarjan's strongly connected components over the moves that need no door, iteratively, as
    // a dungeon may hold 49,000 cells.
    std::vector<int> areas(int& count) const {
        const int n = static_cast<int>(moves.size());
        std::vector<int> area(n, -1), index(n, -1), low(n, 0);
        std::vector<int> stack;
        std::vector<std::pair<int, std::size_t>> calls; // cell, next move to follow
        int next = 0;
        count = 0;
        for (int root = 0; root < n; ++root) {
            if (index[root] >= 0)
                continue;
            calls.push_back({root, 0});
            index[root] = low[root] = next++;
            stack.push_back(root);
            while (!calls.empty()) {
                auto& [cell, at] = calls.back();
                if (at < moves[cell].size()) {
                    const Move move = moves[cell][at++];
                    if (move.door >= 0)
                        continue;
                    if (index[move.to] < 0) {
                        index[move.to] = low[move.to] = next++;
                        stack.push_back(move.to);
                        calls.push_back({move.to, 0});
                    } else if (area[move.to] < 0) {
                        low[cell] = std::min(low[cell], index[move.to]);
                    }
                    continue;
                }
                const int done = cell;
                calls.pop_back();
                if (!calls.empty())
                    low[calls.back().first] = std::min(low[calls.back().first], low[done]);
                if (low[done] == index[done]) {
                    int member;
                    do {
                        member = stack.back();
                        stack.pop_back();
                        area[member] = count;
                    } while (member != done);
                    ++count;
                }
            }
        }
        return area;
    }

    std::vector<std::vector<Move>> moves;
};

// A state of the search: an area, the keys taken so far and the locked doors opened (spent is
// what they cost, known from the doors).
struct State {
    int area;
    std::uint64_t keys;
    std::uint64_t doors;
    int spent;
    bool operator==(const State& o) const {
        return area == o.area && keys == o.keys && doors == o.doors;
    }
};
struct StateHash {
    std::size_t operator()(const State& s) const {
        std::size_t h = std::hash<std::uint64_t>()(s.keys * 1000003u ^ s.doors);
        return h ^ std::size_t(s.area) * 0x9e3779b97f4a7c15ull;
    }
};

int carried(const State& s) {
    return int(std::bitset<64>(s.keys).count()) - s.spent;
}

// Whether the goal can be taken with keys keys carried: a slot must be free beside the start's.
bool goalFits(int keys) {
    return heroStartSlots + static_cast<std::size_t>(std::max(keys, 0)) < inventorySlots;
}

// The steps of GoalSearch::run, over the dungeon's keys, doors and areas.
class Searcher {
  public:
    Searcher(const std::vector<Room>& dungeon, const LinkLookup& lookup, GoalSearch& out)
        : rooms(dungeon), links(lookup), result(out), doors(dungeon),
          keysAt(dungeon.size() * roomCells, 0), goalAt(dungeon.size() * roomCells) {}

    void run(int startRoom, int startX, int startY) {
        result.roomReached.assign(rooms.size(), false);
        result.cellReached.assign(rooms.size(), std::vector<bool>(roomCells, false));
        result.doorOpened.assign(rooms.size(), {});
        for (std::size_t r = 0; r < rooms.size(); ++r)
            result.doorOpened[r].assign(rooms[r].links.size(), false);
        if (!collectKeysAndGoals()) {
            result.outcome = GoalSearch::Outcome::TooManyKeysOrDoors;
            return;
        }
        buildAreas();
        if (!explore(nodeOf(startRoom, startX, startY)))
            return;
        markReached();
    }

  private:
    const std::vector<Room>& rooms;
    const LinkLookup& links;
    GoalSearch& result;
    const DoorTable doors;
    std::vector<std::uint64_t> keysAt;       // per cell, the keys to take there
    std::vector<GoalSearch::Element> goalAt; // per cell, the goal object lying there
    std::unique_ptr<CellGraph> graph;
    std::vector<int> area; // per cell
    std::vector<std::uint64_t> areaKeys;
    std::vector<GoalSearch::Element> areaGoal;
    std::vector<std::vector<Move>> areaMoves; // out of each area, doors included
    std::vector<std::vector<int>> areaCells;
    std::vector<bool> areaReached;
    std::vector<bool> doorUsed;
    std::vector<int> doorsRefused; // in the order the search first came to them shut

    // Keys lying about and keys dropped by enemies (an enemy is passable once fought, and it dies
    // near where it stood, so its key is counted on its own cell), and the goals; false when
    // there are too many keys or doors to follow.
    bool collectKeysAndGoals() {
        int keys = 0;
        for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
            const Room& room = rooms[r];
            const auto addKey = [&](int x, int y) {
                if (keys < maxTracked && isFloorCell(room, x, y))
                    keysAt[nodeOf(r, x, y)] |= std::uint64_t(1) << keys;
                ++keys;
            };
            for (std::size_t i = 0; i < room.objects.size(); ++i) {
                const RoomObject& object = room.objects[i];
                if (object.type == ObjectType::Key)
                    addKey(object.x, object.y);
                if (object.type == ObjectType::Goal && isFloorCell(room, object.x, object.y) &&
                    !goalAt[nodeOf(r, object.x, object.y)].found())
                    goalAt[nodeOf(r, object.x, object.y)] = {r, static_cast<int>(i)};
            }
            for (const Enemy& enemy : room.enemies)
                if (isEnemyKind(enemy.type) && enemy.dropType == ObjectType::Key)
                    addKey(enemy.x, enemy.y);
        }
        return keys <= maxTracked && doors.links.size() <= std::size_t(maxTracked);
    }

    // Each area with its keys, the goal it holds and its moves out (doors included).
    void buildAreas() {
        graph = std::make_unique<CellGraph>(rooms, links, doors, result.doorKeys);
        int areaCount = 0;
        area = graph->areas(areaCount);
        areaKeys.assign(areaCount, 0);
        areaGoal.assign(areaCount, {});
        areaMoves.assign(areaCount, {});
        areaCells.assign(areaCount, {});
        for (std::size_t cell = 0; cell < area.size(); ++cell) {
            const int a = area[cell];
            areaKeys[a] |= keysAt[cell];
            if (!areaGoal[a].found())
                areaGoal[a] = goalAt[cell];
            areaCells[a].push_back(static_cast<int>(cell));
            for (const Move& move : graph->moves[cell])
                if (area[move.to] != a || move.door >= 0)
                    areaMoves[a].push_back(
                        {area[move.to], move.door, move.needs, move.uses, false});
        }
        for (std::vector<Move>& out : areaMoves) {
            std::sort(out.begin(), out.end(), [](const Move& p, const Move& q) {
                return p.to != q.to ? p.to < q.to : p.door < q.door;
            });
            out.erase(std::unique(out.begin(), out.end(),
                                  [](const Move& p, const Move& q) {
                                      return p.to == q.to && p.door == q.door;
                                  }),
                      out.end());
        }
    }

    // Breadth first over areas, keys and doors from the start's area; false when it stopped at a
    // limit.
    bool explore(int startNode) {
        const int startArea = area[startNode];
        areaReached.assign(areaMoves.size(), false);
        doorUsed.assign(doors.links.size(), false);
        std::unordered_set<State, StateHash> seen;
        std::deque<State> queue;
        const auto visit = [&](int to, std::uint64_t taken, std::uint64_t opened, int spent) {
            const State state{to, taken | areaKeys[to], opened, spent};
            if (seen.insert(state).second)
                queue.push_back(state);
        };
        bool goalTaken = false;
        std::size_t steps = 0;
        visit(startArea, 0, 0, 0);
        while (!queue.empty()) {
            result.states = seen.size();
            if (seen.size() > goalSearchStateLimit || steps > goalSearchStepLimit) {
                // A goal already stood on is reached, however much is left unexplored.
                result.outcome =
                    goalTaken ? GoalSearch::Outcome::Reached : GoalSearch::Outcome::Undecided;
                return goalTaken;
            }
            const State s = queue.front();
            queue.pop_front();
            areaReached[s.area] = true;
            goalTaken = standOnGoal(s) || goalTaken;
            steps += areaMoves[s.area].size() + 1;
            for (const Move& move : areaMoves[s.area])
                follow(s, move, visit);
        }
        result.states = seen.size();
        if (goalTaken || (result.fullGoal.found() && !goalFitsNever(startNode)))
            result.outcome = GoalSearch::Outcome::Reached;
        else if (result.fullGoal.found())
            result.outcome = GoalSearch::Outcome::InventoryFull;
        else
            result.outcome = GoalSearch::Outcome::Unreached;
        return true;
    }

    // The search above takes every key of an area it enters, but a hero may walk round a key and
    // leave it lying. So a full inventory on the goal only counts when even the way over the fewest
    // keys picks up enough of them to fill the slots, after every locked door of the dungeon has
    // used up its keys: the walk-ons of a 0-1 breadth-first search, doors taken as open.
    bool goalFitsNever(int startNode) const {
        std::vector<int> least(area.size(), -1);
        std::deque<std::pair<int, int>> open; // node, keys walked over to get there
        open.push_back({startNode, 0});
        int fewest = -1;
        while (!open.empty()) {
            const auto [node, keys] = open.front();
            open.pop_front();
            if (least[node] >= 0 && least[node] <= keys)
                continue;
            least[node] = keys;
            if (goalAt[node].found()) {
                fewest = keys;
                break;
            }
            for (const Move& move : graph->moves[node]) {
                const bool takesKey = move.walks && keyOnTop(move.to);
                if (takesKey)
                    open.push_back({move.to, keys + 1});
                else
                    open.push_front({move.to, keys});
            }
        }
        const int lasting = fewest - static_cast<int>(doors.links.size()) * result.doorKeys.usedUp;
        return fewest >= 0 && !goalFits(lasting);
    }

    // Whether a step onto the node picks up a key: the object a pick-up takes there is one.
    bool keyOnTop(int node) const {
        const Room& room = rooms[node / roomCells];
        const int index = room.objectAt[node % roomCells];
        return index >= 0 && room.objects[index].type == ObjectType::Key;
    }

    // True when the state's area holds the goal and a slot is free to take it; a full inventory
    // there is noted with the fewest keys carried.
    bool standOnGoal(const State& s) {
        const GoalSearch::Element& goal = areaGoal[s.area];
        if (!goal.found())
            return false;
        if (goalFits(carried(s)))
            return true;
        if (!result.fullGoal.found() || carried(s) < result.keysAtFullGoal) {
            result.fullGoal = goal;
            result.keysAtFullGoal = carried(s);
        }
        return false;
    }

    template <typename Visit> void follow(const State& s, const Move& move, const Visit& visit) {
        const bool opened = move.door >= 0 && (s.doors >> move.door & 1);
        if (!doorLets(move, opened, carried(s))) {
            if (std::find(doorsRefused.begin(), doorsRefused.end(), move.door) ==
                doorsRefused.end())
                doorsRefused.push_back(move.door);
            return;
        }
        if (move.door < 0 || opened) {
            visit(move.to, s.keys, s.doors, s.spent);
            return;
        }
        doorUsed[move.door] = true;
        visit(move.to, s.keys, s.doors | std::uint64_t(1) << move.door, s.spent + move.uses);
    }

    void markReached() {
        for (std::size_t a = 0; a < areaReached.size(); ++a) {
            if (!areaReached[a])
                continue;
            for (int cell : areaCells[a]) {
                result.roomReached[cell / roomCells] = true;
                result.cellReached[cell / roomCells][cell % roomCells] = true;
            }
        }
        for (std::size_t d = 0; d < doors.links.size(); ++d)
            if (doorUsed[d])
                result.doorOpened[doors.links[d].first][doors.links[d].second] = true;
        for (int d : doorsRefused) {
            if (!doorUsed[static_cast<std::size_t>(d)]) {
                result.shutDoor = {doors.links[d].first, doors.links[d].second};
                break;
            }
        }
    }
};

} // namespace

void GoalSearch::run(const std::vector<Room>& rooms, const LinkLookup& links, int startRoom,
                     int startX, int startY) {
    Searcher(rooms, links, *this).run(startRoom, startX, startY);
}

bool searchedStep(const std::vector<Room>& rooms, const LinkLookup& links, int room, int x, int y,
                  int dir, int keys, SearchedStep& step, const LockedDoorKeys& doorKeys) {
    const DoorTable doors(rooms);
    Move move{};
    if (!cellMove(rooms, links, doors, doorKeys, room, x, y, dir, move) ||
        !doorLets(move, false, keys))
        return false;
    step = {move.to / roomCells, move.to % roomSize, move.to % roomCells / roomSize,
            keys - (move.door >= 0 ? move.uses : 0)};
    return true;
}

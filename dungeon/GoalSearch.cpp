/*
 * Works out how far a hero gets from the start cell when opening a locked door costs a key. The
 * run numbers keys and doors as bits, turns the rooms into moves between cells, and merges cells
 * that reach each other without a door into areas. A breadth-first search then goes through areas
 * paired with the keys taken and doors opened. Its findings are spread back over rooms, cells and
 * links only when the queue runs empty; both early returns leave those tables false. The links
 * must be looked up from the same rooms, as door numbers are stored by link position.
 */
#include "dungeon/GoalSearch.h"

#include "dungeon/EnemyKinds.h"
#include "dungeon/LinkLookup.h"
#include "dungeon/RoomShape.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <utility>

namespace {

constexpr int maxTracked = 64; // keys and doors are bits of one word each

// One move out of a cell: to another cell, through a locked door (door >= 0) or not.
struct Move {
    // A cell number in the graph, but an area number in the areaMoves of run.
    int to;
    int door;
};

// The hero's possible moves between cells (room * 49 + cell), and the areas they make.
class CellGraph {
  public:
    CellGraph(const std::vector<Room>& rooms, const LinkLookup& links,
              const std::vector<std::vector<int>>& doorIds)
        : moves(rooms.size() * roomCells) {
        for (int r = 0; r < static_cast<int>(rooms.size()); ++r)
            for (int cell = 0; cell < roomCells; ++cell)
                addMoves(rooms, links, doorIds, r, cell);
    }

    // Tarjan's strongly connected components over the moves that need no door, iteratively, as
    // a dungeon may hold 49,000 cells.
    std::vector<int> areas(int& count) const {
        const int n = static_cast<int>(moves.size());
        // index is the order of first visit and low the smallest index found reachable among cells
        // still on the stack; area stays -1 until the cell's component is closed.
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
                // These references die when calls grows or shrinks, so at is advanced before the
                // push and cell is copied before the pop.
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
                        // The target is still on the stack, so it can reach this cell as well. A
                        // cell of a closed area must not lower low, or one-way moves would join
                        // separate areas.
                        low[cell] = std::min(low[cell], index[move.to]);
                    }
                    continue;
                }
                const int done = cell;
                calls.pop_back();
                if (!calls.empty())
                    low[calls.back().first] = std::min(low[calls.back().first], low[done]);
                // Nothing visited earlier is reachable from here, so done and all above it on the
                // stack form one area. With moves 0 to 1 and 1 to 0, cell 1 ends with low 0 and
                // index 1 and waits; cell 0 then closes both.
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

  private:
    void addMoves(const std::vector<Room>& rooms, const LinkLookup& links,
                  const std::vector<std::vector<int>>& doorIds, int r, int cell) {
        const Room& room = rooms[r];
        const int x = cell % roomSize;
        const int y = cell / roomSize;
        std::vector<Move>& out = moves[r * roomCells + cell];
        for (int d = 0; d < directionCount; ++d) {
            const int nx = x + stepX[d];
            const int ny = y + stepY[d];
            // Floor wins over a link on the same edge, as in a hero's press: a link is pushed
            // through only where the neighbour is not floor.
            if (isFloorCell(room, nx, ny)) {
                // Stepping onto a walk-on link carries the hero straight on, so the move leads to
                // its target and not to the cell stepped on.
                const RoomLink* walkOn = links.at(r, nx, ny);
                if (walkOn && walkOn->type == WalkOn)
                    out.push_back({node(*walkOn), -1});
                else
                    out.push_back({r * roomCells + ny * roomSize + nx, -1});
                continue;
            }
            const RoomLink* link = links.toward(r, x, y, d);
            if (link)
                out.push_back({node(*link), doorIds[r][links.indexOf(r, link)]});
        }
    }
    // The target must be an existing room and a cell of its grid, since the number indexes the
    // per-cell tables. Room 2 at (3, 1) gives 2 * 49 + 7 + 3 = 108.
    static int node(const RoomLink& link) {
        return link.targetRoom * roomCells + link.targetY * roomSize + link.targetX;
    }
};

// A state of the search: an area, the keys taken so far and the locked doors opened.
struct State {
    int area;
    std::uint64_t keys;
    std::uint64_t doors;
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

// Three keys taken and one door opened leave 2. The result cannot fall below zero, as run adds a
// door bit only when this is at least 1.
int carried(const State& s) {
    return int(std::bitset<64>(s.keys).count()) - int(std::bitset<64>(s.doors).count());
}

} // namespace

void GoalSearch::run(const std::vector<Room>& rooms, const LinkLookup& links, int startRoom,
                     int startX, int startY) {
    const std::size_t cells = rooms.size() * roomCells;
    roomReached.assign(rooms.size(), false);
    cellReached.assign(rooms.size(), std::vector<bool>(roomCells, false));
    doorOpened.assign(rooms.size(), {});

    // Keys lying about and keys dropped by enemies (an enemy is passable once fought, and it dies
    // near where it stood, so its key is counted on its own cell); locked doors by link.
    std::vector<std::uint64_t> keysAt(cells, 0);
    std::vector<bool> goalAt(cells, false);
    std::vector<std::vector<int>> doorIds(rooms.size());
    std::vector<std::pair<int, int>> doorLinks; // room and link of each door
    int keys = 0;
    for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
        const Room& room = rooms[r];
        doorOpened[r].assign(room.links.size(), false);
        // Keys past the 64th are counted but get no bit, because shifting a 64-bit word by 64 is
        // undefined; the count then ends the run below. A key off the floor uses up a number yet
        // lies on no cell, so it is not taken.
        const auto addKey = [&](int x, int y) {
            if (keys < maxTracked && isFloorCell(room, x, y))
                keysAt[r * roomCells + y * roomSize + x] |= std::uint64_t(1) << keys;
            ++keys;
        };
        for (const RoomObject& object : room.objects) {
            if (object.type == Key)
                addKey(object.x, object.y);
            if (object.type == Goal && isFloorCell(room, object.x, object.y))
                goalAt[r * roomCells + object.y * roomSize + object.x] = true;
        }
        for (const Enemy& enemy : room.enemies)
            if (isEnemyKind(enemy.type) && enemy.dropType == Key)
                addKey(enemy.x, enemy.y);
        for (std::size_t i = 0; i < room.links.size(); ++i) {
            const bool locked = room.links[i].type == LockedDoor;
            // The number is read before the door is appended, which keeps it equal to the door's
            // position in doorLinks.
            doorIds[r].push_back(locked ? static_cast<int>(doorLinks.size()) : -1);
            if (locked)
                doorLinks.push_back({r, static_cast<int>(i)});
        }
    }
    if (keys > maxTracked || doorLinks.size() > std::size_t(maxTracked)) {
        outcome = Outcome::TooManyKeysOrDoors;
        return;
    }

    // Each area with its keys, whether it holds the goal, and its moves out (doors included).
    const CellGraph graph(rooms, links, doorIds);
    int areaCount = 0;
    const std::vector<int> area = graph.areas(areaCount);
    std::vector<std::uint64_t> areaKeys(areaCount, 0);
    std::vector<bool> areaGoal(areaCount, false);
    std::vector<std::vector<Move>> areaMoves(areaCount);
    std::vector<std::vector<int>> areaCells(areaCount);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const int a = area[cell];
        areaKeys[a] |= keysAt[cell];
        areaGoal[a] = areaGoal[a] || goalAt[cell];
        areaCells[a].push_back(static_cast<int>(cell));
        // Moves within the area are dropped, but a locked door between two of its cells stays, so
        // that its opening is still recorded.
        for (const Move& move : graph.moves[cell])
            if (area[move.to] != a || move.door >= 0)
                areaMoves[a].push_back({area[move.to], move.door});
    }
    for (std::vector<Move>& out : areaMoves) {
        std::sort(out.begin(), out.end(), [](const Move& p, const Move& q) {
            return p.to != q.to ? p.to < q.to : p.door < q.door;
        });
        // Only neighbouring duplicates are removed, hence the sort. Two doors to the same area
        // both stay, as each has its own bit.
        out.erase(std::unique(out.begin(), out.end(),
                              [](const Move& p, const Move& q) {
                                  return p.to == q.to && p.door == q.door;
                              }),
                  out.end());
    }

    std::vector<bool> areaReached(areaCount, false);
    std::vector<bool> doorUsed(doorLinks.size(), false);
    std::unordered_set<State, StateHash> seen;
    std::deque<State> queue;
    // Entering an area takes all its keys at once, which costs nothing since spare keys close no
    // way. They are added before the lookup, so routes that end with the same sets count as one
    // state.
    const auto visit = [&](int to, std::uint64_t taken, std::uint64_t doors) {
        const State state{to, taken | areaKeys[to], doors};
        if (seen.insert(state).second)
            queue.push_back(state);
    };
    bool goalReached = false;
    std::size_t steps = 0;
    visit(area[startRoom * roomCells + startY * roomSize + startX], 0, 0);
    while (!queue.empty()) {
        // Set before the limit test, so an undecided search reports its size too. seen also holds
        // states still waiting in the queue.
        states = seen.size();
        if (seen.size() > goalSearchStateLimit || steps > goalSearchStepLimit) {
            outcome = Outcome::Undecided;
            return;
        }
        const State s = queue.front();
        queue.pop_front();
        areaReached[s.area] = true;
        goalReached = goalReached || areaGoal[s.area];
        // The extra 1 makes a state without moves out count as a step.
        steps += areaMoves[s.area].size() + 1;
        for (const Move& move : areaMoves[s.area]) {
            std::uint64_t doors = s.doors;
            // A door already open in this state is passed without a key. Otherwise the copy in
            // doors gets the bit and s stays unchanged, so with one key and two doors each door is
            // tried in a state of its own.
            if (move.door >= 0 && !(doors >> move.door & 1)) {
                if (carried(s) < 1)
                    continue;
                doors |= std::uint64_t(1) << move.door;
                // Marks a door opened in some branch: with one key and two doors in reach both are
                // marked, though no single route opens both.
                doorUsed[move.door] = true;
            }
            visit(move.to, s.keys, doors);
        }
    }

    states = seen.size();
    outcome = goalReached ? Outcome::Reached : Outcome::Unreached;
    for (int a = 0; a < areaCount; ++a) {
        if (!areaReached[a])
            continue;
        // Reaching an area reaches all its cells. Cell 108 splits back into room 2 and cell 10.
        for (int cell : areaCells[a]) {
            roomReached[cell / roomCells] = true;
            cellReached[cell / roomCells][cell % roomCells] = true;
        }
    }
    for (std::size_t d = 0; d < doorLinks.size(); ++d)
        if (doorUsed[d])
            doorOpened[doorLinks[d].first][doorLinks[d].second] = true;
}

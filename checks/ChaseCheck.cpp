#include "checks/ChaseCheck.h"

#include "checks/CellName.h"
#include "checks/FoughtRoomWalk.h"
#include "dungeon/EnemyMove.h"
#include "dungeon/HeroMove.h"
#include "dungeon/RoomShape.h"
#include "dungeon/StepRate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// Steps an enemy waits after a move or a turn before it decides again; one that neither moves
// nor turns decides again in the very next step.
constexpr int moveWaitSteps = static_cast<int>(enemyMoveDelay * stepsPerSecond + 0.5);
static_assert(moveWaitSteps == 64, "a wait of 0.8 seconds");
// Every move shortens the distance to the hero, so no enemy moves more than this often.
constexpr int maxMoves = 2 * roomSize;
// Rooms with more living enemies than this are not simulated all together (the cost grows with
// the square of their number); each is still followed alone.
constexpr int maxChasers = 16;
// A bound far above any real chase: every step of it moves or turns someone.
constexpr int stepLimit = 4 * maxChasers * (maxMoves + 1);

struct Chaser {
    int x = 0;
    int y = 0;
    int dir = 0;
    int wait = 0;
    bool alive = false;
};

struct HeroCell {
    int x = 0;
    int y = 0;
};

bool isNextTo(const Chaser& c, const HeroCell& hero) {
    return std::abs(c.x - hero.x) + std::abs(c.y - hero.y) <= 1;
}

bool isFree(const Room& room, const std::vector<Chaser>& chasers, int x, int y) {
    if (!isFloorCell(room, x, y))
        return false;
    for (const Chaser& other : chasers)
        if (other.alive && other.x == x && other.y == y)
            return false;
    return true;
}

// One decision of the chase (the enemy's turn once its wait is over), by the game's own choice of
// move with the other chasers in the way. True when it moved or turned, which starts its wait
// again.
bool decide(const Room& room, std::vector<Chaser>& chasers, std::size_t index,
            const HeroCell& hero) {
    Chaser& c = chasers[index];
    const EnemyMove move = chooseEnemyMove(
        c.x, c.y, c.dir, hero.x, hero.y, [&](int x, int y) { return isFree(room, chasers, x, y); });
    const bool acted = move.facing != c.dir || move.moves;
    c.dir = move.facing;
    c.x = move.toX;
    c.y = move.toY;
    return acted;
}

std::vector<Chaser> chasersOf(const Room& room) {
    std::vector<Chaser> chasers;
    for (const Enemy& enemy : room.enemies)
        chasers.push_back({enemy.x, enemy.y, enemy.dir, 0, enemy.hp > 0});
    return chasers;
}

} // namespace

std::vector<bool> chaseReachesHero(const Room& room, int heroX, int heroY) {
    const HeroCell hero{heroX, heroY};
    std::vector<Chaser> chasers = chasersOf(room);
    std::vector<bool> reached(chasers.size(), false);
    int living = 0;
    for (const Chaser& c : chasers)
        living += c.alive;
    if (living > maxChasers)
        return reached; // a crowd like this is judged one enemy at a time only
    for (int step = 0; step < stepLimit; ++step) {
        bool anyActed = false;
        int shortestWait = moveWaitSteps + 1; // steps until the next one waiting may act
        for (std::size_t i = 0; i < chasers.size(); ++i) {
            Chaser& c = chasers[i];
            if (!c.alive || reached[i])
                continue; // one next to the hero stays and fights
            if (isNextTo(c, hero)) {
                reached[i] = true;
                continue;
            }
            if (c.wait < moveWaitSteps) {
                ++c.wait;
                shortestWait = std::min(shortestWait, moveWaitSteps - c.wait);
                continue;
            }
            if (decide(room, chasers, i, hero)) {
                c.wait = 0;
                anyActed = true;
                shortestWait = std::min(shortestWait, moveWaitSteps);
            }
            reached[i] = isNextTo(c, hero);
        }
        if (anyActed)
            continue;
        // Nobody moved: those free to act are stuck until a waiting one moves, so skip ahead to
        // the step where the first wait ends, or stop when nobody waits.
        if (shortestWait > moveWaitSteps)
            break;
        for (Chaser& c : chasers)
            if (c.alive && c.wait < moveWaitSteps)
                c.wait += shortestWait;
    }
    return reached;
}

bool chaseReachesHeroAlone(const Room& room, const Enemy& enemy, int heroX, int heroY) {
    const HeroCell hero{heroX, heroY};
    std::vector<Chaser> chasers{{enemy.x, enemy.y, enemy.dir, 0, true}};
    for (int decision = 0; decision <= 2 * maxMoves; ++decision) {
        if (isNextTo(chasers[0], hero))
            return true;
        if (!decide(room, chasers, 0, hero))
            return false;
    }
    return isNextTo(chasers[0], hero);
}

void warnAboutStalledEnemies(const std::vector<Room>& rooms, DungeonReport& report) {
    for (int r = 0; r < int(rooms.size()); ++r) {
        const Room& room = rooms[r];
        const std::vector<Arrival> arrivals = arrivalsInto(rooms, r);
        if (arrivals.empty() || room.enemies.empty())
            continue; // a room nobody enters is reported on its own
        std::vector<bool> reached(room.enemies.size(), false);
        for (const Arrival& arrival : arrivals) {
            const std::vector<bool> together = chaseReachesHero(room, arrival.x, arrival.y);
            for (std::size_t i = 0; i < room.enemies.size(); ++i)
                reached[i] = reached[i] || together[i] ||
                             chaseReachesHeroAlone(room, room.enemies[i], arrival.x, arrival.y);
        }
        std::string from;
        for (const Arrival& arrival : arrivals)
            from += (from.empty() ? "" : ", ") + cellName(arrival.x, arrival.y);
        for (std::size_t i = 0; i < room.enemies.size(); ++i) {
            const Enemy& enemy = room.enemies[i];
            if (enemy.hp <= 0 || reached[i])
                continue;
            report.warn(DocumentSpot::ofElement(int(r), "enemies", int(i)),
                        "from " + cellName(enemy.x, enemy.y) +
                            " the chase never brings it next to a hero waiting on " + from +
                            ": the player has to walk up to it",
                        {{int(r), enemy.x, enemy.y}});
        }
    }
}

namespace {

using CellSet = std::uint64_t; // bit y * 7 + x: the 49 cells of the grid
static_assert(roomCells <= 64, "a room's cells fit one word");

constexpr CellSet cellBit(int x, int y) {
    return CellSet(1) << (y * roomSize + x);
}

std::vector<bool> asVector(CellSet cells) {
    std::vector<bool> out(roomCells, false);
    for (int i = 0; i < roomCells; ++i)
        out[i] = (cells >> i) & 1;
    return out;
}

CellSet asSet(const std::vector<bool>& cells) {
    CellSet out = 0;
    for (int i = 0; i < roomCells && i < int(cells.size()); ++i)
        if (cells[i])
            out |= CellSet(1) << i;
    return out;
}

// Where one decision of the enemy on (x, y) toward the hero on (heroX, heroY) can take it, when
// any of the floor cells in mayBeTaken may be held by another enemy at that moment: the rule is
// asked once with all of them free, then again with each cell it asked about taken in turn.
CellSet movesOf(const Room& room, int x, int y, int heroX, int heroY, CellSet mayBeTaken,
                CellSet taken = 0) {
    CellSet asked = 0;
    const EnemyMove move = chooseEnemyMove(x, y, 0, heroX, heroY, [&](int cx, int cy) {
        if (!isFloorCell(room, cx, cy))
            return false;
        asked |= cellBit(cx, cy);
        return (taken & cellBit(cx, cy)) == 0;
    });
    CellSet to = cellBit(move.toX, move.toY);
    const CellSet others = asked & mayBeTaken & ~taken;
    for (int i = 0; i < roomCells; ++i)
        if ((others >> i) & 1)
            to |= movesOf(room, x, y, heroX, heroY, mayBeTaken, taken | (CellSet(1) << i));
    return to;
}

// The cells an enemy starting on (x, y) can be led onto by a hero on any of heroes.
CellSet ledOnto(const Room& room, int x, int y, CellSet heroes, CellSet mayBeTaken) {
    CellSet reached = onGrid(x, y) ? cellBit(x, y) : 0;
    std::vector<int> queue{y * roomSize + x};
    for (std::size_t next = 0; next < queue.size() && onGrid(x, y); ++next) {
        const int ex = queue[next] % roomSize;
        const int ey = queue[next] / roomSize;
        for (int h = 0; h < roomCells; ++h) {
            if (!((heroes >> h) & 1) || h == queue[next])
                continue;
            const CellSet fresh =
                movesOf(room, ex, ey, h % roomSize, h / roomSize, mayBeTaken) & ~reached;
            reached |= fresh;
            for (int i = 0; i < roomCells; ++i)
                if ((fresh >> i) & 1)
                    queue.push_back(i);
        }
    }
    return reached;
}

} // namespace

std::vector<bool> heroCells(const Room& room, const std::vector<Arrival>& arrivals) {
    // An arrival on a wall is no place to stand, nor to walk from.
    std::vector<Arrival> onFloor;
    for (const Arrival& arrival : arrivals)
        if (isFloorCell(room, arrival.x, arrival.y))
            onFloor.push_back(arrival);
    std::array<bool, roomCells> reached{};
    walkFoughtRoom(room, onFloor, 0, reached, [](const HeroMove&) { return false; });
    return std::vector<bool>(reached.begin(), reached.end());
}

std::vector<std::vector<bool>> enemyCells(const Room& room, const std::vector<bool>& heroCells) {
    const CellSet heroes = asSet(heroCells);
    const std::size_t count = room.enemies.size();
    std::vector<CellSet> reached(count, 0);
    std::vector<std::size_t> holders(roomCells, 0); // living enemies that can stand on each cell
    const auto hold = [&](std::size_t i, CellSet cells) {
        const CellSet fresh = cells & ~reached[i];
        for (int c = 0; c < roomCells; ++c)
            holders[c] += (fresh >> c) & 1;
        reached[i] |= fresh;
        return fresh != 0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Enemy& enemy = room.enemies[i];
        if (enemy.hp > 0 && onGrid(enemy.x, enemy.y))
            hold(i, cellBit(enemy.x, enemy.y));
    }
    // Each enemy's cells grow with the cells the others may hold in its way, until none grows.
    // Enemies that start together and see the same cells taken go alike, which keeps a crowd cheap.
    std::map<std::pair<int, CellSet>, CellSet> known;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < count; ++i) {
            const Enemy& enemy = room.enemies[i];
            if (enemy.hp <= 0)
                continue;
            CellSet byOthers = 0;
            for (int c = 0; c < roomCells; ++c)
                if (holders[c] > ((reached[i] >> c) & 1))
                    byOthers |= CellSet(1) << c;
            const auto key = std::make_pair(enemy.y * roomSize + enemy.x, byOthers);
            auto found = known.find(key);
            if (found == known.end())
                found = known.emplace(key, ledOnto(room, enemy.x, enemy.y, heroes, byOthers)).first;
            grew = hold(i, found->second) || grew;
        }
    }
    std::vector<std::vector<bool>> out;
    for (CellSet cells : reached)
        out.push_back(asVector(cells));
    return out;
}

std::vector<DiagonalWait> diagonalWaits(const Room& room, const std::vector<bool>& heroCells) {
    const std::vector<std::vector<bool>> reached = enemyCells(room, heroCells);
    const auto heroOn = [&](int x, int y) {
        return onGrid(x, y) && heroCells[y * roomSize + x] && isFloorCell(room, x, y);
    };
    std::vector<DiagonalWait> waits;
    for (std::size_t i = 0; i < room.enemies.size(); ++i)
        for (int c = 0; c < roomCells; ++c) {
            const int ex = c % roomSize;
            const int ey = c / roomSize;
            if (!reached[i][c] || !isFloorCell(room, ex, ey))
                continue;
            for (int sx : {-1, 1})
                for (int sy : {-1, 1}) {
                    // The rule itself decides: beside a hero diagonally, an enemy that neither
                    // moves nor strikes waits there until the hero moves.
                    const int hx = ex + sx;
                    const int hy = ey + sy;
                    if (!heroOn(hx, hy))
                        continue;
                    const EnemyMove move = chooseEnemyMove(
                        ex, ey, 0, hx, hy, [&](int x, int y) { return isFloorCell(room, x, y); });
                    if (!move.moves && !move.attacks)
                        waits.push_back({i, ex, ey, hx, ey, hx, hy});
                }
        }
    return waits;
}

void warnAboutDiagonalWaits(const std::vector<Room>& rooms, DungeonReport& report) {
    for (int r = 0; r < int(rooms.size()); ++r) {
        const Room& room = rooms[r];
        if (room.enemies.empty())
            continue;
        const std::vector<Arrival> arrivals = arrivalsInto(rooms, r);
        if (arrivals.empty())
            continue; // a room nobody enters is reported on its own
        const std::vector<DiagonalWait> waits = diagonalWaits(room, heroCells(room, arrivals));
        for (std::size_t first = 0; first < waits.size();) {
            const DiagonalWait& w = waits[first];
            std::size_t end = first;
            while (end < waits.size() && waits[end].enemy == w.enemy)
                ++end;
            const Enemy& enemy = room.enemies[w.enemy];
            std::string more;
            if (end - first > 1)
                more = " (and " + std::to_string(end - first - 1) +
                       (end - first == 2 ? " more such place)" : " more such places)");
            report.warn(DocumentSpot::ofElement(int(r), "enemies", int(w.enemy)),
                        "from " + cellName(enemy.x, enemy.y) + " it can come to " +
                            cellName(w.enemyX, w.enemyY) +
                            " and wait there for ever beside a hero on " +
                            cellName(w.heroX, w.heroY) + ", the hole " +
                            cellName(w.holeX, w.holeY) + " blocking its row" + more,
                        {{int(r), enemy.x, enemy.y},
                         {int(r), w.enemyX, w.enemyY},
                         {int(r), w.heroX, w.heroY},
                         {int(r), w.holeX, w.holeY}});
            first = end;
        }
    }
}

#include "dungeon/ChaseCheck.h"

#include "dungeon/CellName.h"
#include "dungeon/EnemyMove.h"
#include "dungeon/RoomShape.h"
#include "dungeon/StepRate.h"

#include <algorithm>
#include <cstdlib>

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

void warnAboutStalledEnemies(const std::vector<Room>& rooms, std::vector<std::string>& warnings) {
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
            warnings.push_back("room " + std::to_string(r) + ", enemy " + std::to_string(i) +
                               ": from " + cellName(enemy.x, enemy.y) +
                               " the chase never brings it next to a hero waiting on " + from +
                               ": the player has to walk up to it");
        }
    }
}

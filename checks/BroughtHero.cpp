/*
 * Estimates the hero a player would bring into a given room. A breadth-first search over the room
 * links finds the fewest-rooms way to each room; the rooms nearer than the target are then cleared
 * in order, each one feeding its enemies and objects through levelUp and takeObject into a single
 * HeroValues. Keys for locked doors are removed only after all the clearing, so until then they
 * occupy slots that later objects could need.
 */
#include "checks/BroughtHero.h"

#include "dungeon/EnemyKinds.h"
#include "dungeon/GridRules.h"
#include "dungeon/HeroRules.h"

#include <algorithm>
#include <climits>
#include <queue>

namespace {

// Callers widen to long long before adding, so the sum itself cannot overflow; INT_MAX plus 1
// comes back as INT_MAX.
int saturated(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The room's experience and objects, as a hero who cleared it finds them.
void clearRoom(HeroValues& hero, const Room& room) {
    // Drops come before the room's own objects, so they get the last free slots. A refused object
    // is simply left behind.
    for (const Enemy& enemy : room.enemies) {
        if (!isEnemyKind(enemy.type) || enemy.hp <= 0)
            continue;
        hero.xpToLevel = saturated(0LL + hero.xpToLevel - enemy.xp);
        if (hero.xpToLevel <= 0)
            levelUp(hero); // at most one level a kill, as in play
        if (enemy.dropType != noDrop)
            takeObject(hero, {enemy.x, enemy.y, enemy.dropType, enemy.dropMod});
    }
    for (const RoomObject& object : room.objects)
        takeObject(hero, object);
}

// Holding fewer keys than count is no error: those held go and the rest is ignored.
void useKeys(HeroValues& hero, int count) {
    for (auto it = hero.inventory.begin(); it != hero.inventory.end() && count > 0;) {
        if (it->type == ObjectType::Key) {
            it = hero.inventory.erase(it);
            --count;
        } else {
            ++it;
        }
    }
}

} // namespace

HeroValues startingHero() {
    HeroValues hero;
    hero.maxHp = heroStartHp;
    hero.hp = heroStartHp;
    hero.attack = heroStartAttack;
    hero.defence = heroStartDefence;
    hero.xpToLevel = heroStartXpToLevel;
    hero.inventory = {heroStartWeapon};
    return hero;
}

void levelUp(HeroValues& hero) {
    ++hero.level;
    hero.attack = saturated(0LL + hero.attack + levelUpStatGain);
    hero.defence = saturated(0LL + hero.defence + levelUpStatGain);
    // A draw from 0 to spread - 1 averages (spread - 1) / 2, rounded down here: a spread of 4 adds
    // 1. The floor of 1 keeps that term from going negative.
    const int spread = std::max(1, levelUpHpSpread(hero.maxHp));
    const int gain = levelUpHpBase(hero.maxHp) + (spread - 1) / 2;
    hero.maxHp = saturated(0LL + hero.maxHp + gain);
    hero.hp = saturated(0LL + hero.hp + gain);
    // Uses the maximum already raised above, and adds to what is left, so experience beyond the
    // threshold counts toward the next level.
    hero.xpToLevel = saturated(hero.xpToLevel + 1LL * levelUpXpPerHp * hero.maxHp);
}

bool takeObject(HeroValues& hero, const RoomObject& object) {
    // Checked before any swap, so a full inventory refuses even a better weapon.
    if (hero.inventory.size() >= inventorySlots || object.type == ObjectType::Goal)
        return false;
    const auto heldLike = [&](bool (*same)(int)) {
        return std::find_if(hero.inventory.begin(), hero.inventory.end(),
                            [&](const RoomObject& held) { return same(held.type); });
    };
    if (isArmourType(object.type)) {
        const auto held = heldLike(isArmourType);
        if (held != hero.inventory.end()) {
            // Only the difference counts: defence 10 with armour of 2 replaced by 5 becomes 13. A
            // weaker piece lowers it.
            hero.defence = saturated(0LL + hero.defence + object.mod - held->mod);
            *held = object;
        } else {
            hero.inventory.push_back(object);
            hero.defence = saturated(0LL + hero.defence + object.mod);
        }
    } else if (object.type == ObjectType::DefenceBonus) {
        hero.defence = saturated(hero.defence + 1LL);
        hero.inventory.push_back(object);
    } else if (object.type == ObjectType::StrengthBonus) {
        hero.attack = saturated(hero.attack + 1LL);
        hero.defence = saturated(hero.defence + 1LL);
        hero.inventory.push_back(object);
    } else if (isWeaponType(object.type)) {
        const auto held = heldLike(isWeaponType);
        if (held != hero.inventory.end()) {
            hero.attack = saturated(0LL + hero.attack + object.mod - held->mod);
            *held = object;
        } else {
            hero.attack = saturated(0LL + hero.attack + object.mod);
        }
    } else {
        hero.inventory.push_back(object);
    }
    return true;
}

HeroValues broughtHero(const std::vector<Room>& rooms, int target, std::vector<int>* route) {
    HeroValues hero = startingHero();
    // Early returns leave route untouched.
    if (target <= startRoom || target >= static_cast<int>(rooms.size()))
        return hero;
    // The fewest rooms from the start: each room's first way in, the link it came by, and how
    // many rooms lie before it.
    std::vector<int> from(rooms.size(), -1);
    std::vector<int> depth(rooms.size(), 0);
    std::vector<const RoomLink*> through(rooms.size(), nullptr);
    std::queue<int> next;
    // An entry of from that is not -1 also marks a room as visited, so the start room points to
    // itself.
    from[startRoom] = startRoom;
    next.push(startRoom);
    while (!next.empty()) {
        const int r = next.front();
        next.pop();
        for (const RoomLink& link : rooms[r].links) {
            const int to = link.targetRoom;
            if (to < 0 || to >= static_cast<int>(rooms.size()) || from[to] >= 0 || link.dir < 0 ||
                link.dir >= directionCount)
                continue;
            from[to] = r;
            depth[to] = depth[r] + 1;
            through[to] = &link;
            next.push(to);
        }
    }
    if (from[target] < 0)
        return hero; // no way leads there: the hero as he starts
    // A player explores what lies nearer the start first: every room fewer rooms away than the
    // target is cleared, nearest first, and the locked doors on the way to the target are opened.
    std::vector<int> passed;
    // Equal depths go by room index, which keeps the result repeatable.
    for (int d = 0; d < depth[target]; ++d)
        for (int r = 0; r < static_cast<int>(rooms.size()); ++r)
            if (from[r] >= 0 && depth[r] == d)
                passed.push_back(r);
    for (const int r : passed)
        clearRoom(hero, rooms[r]);
    // Follows from backwards, target to start.
    for (int r = target; r != startRoom; r = from[r])
        if (through[r] && through[r]->type == LockedDoor)
            useKeys(hero, lockedDoorKeys.usedUp);
    hero.hp = hero.maxHp;
    if (route)
        *route = passed;
    return hero;
}

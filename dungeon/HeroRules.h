#pragma once

#include "dungeon/GridRules.h"

#include <cstddef>

// The hero's rules in one place: where and how a game starts, what a level-up gives and what the
// inventory holds. The play, the checker and the bot read them from here.

// The start of every game.
constexpr int startRoom = 0;
constexpr int startX = 1;
constexpr int startY = 0;
constexpr int startFacing = TowardYPlus;

// The hero's values at the start.
constexpr int heroStartHp = 10; // and the maximum
constexpr int heroStartAttack = 2;
constexpr int heroStartDefence = 1;
constexpr int heroStartXpToLevel = 30; // experience still needed for the first level-up
// The one object carried at the start: the dagger, a weapon adding 2 to attack (its cell does
// not matter once carried).
constexpr RoomObject heroStartWeapon{0, 0, ObjectType::FirstWeapon, 2};
// Inventory slots the start takes: the dagger's.
constexpr std::size_t heroStartSlots = 1;

// Seconds between two attacks of the hero.
constexpr double heroAttackDelay = 0.8;

// A level-up, at most one per kill: attack and defence each gain levelUpStatGain; the hit points
// and their maximum gain levelUpHpBase plus a draw taken modulo levelUpHpSpread; the experience
// still needed grows by levelUpXpPerHp times the new maximum.
constexpr int levelUpStatGain = 1;
constexpr int levelUpXpPerHp = 4;
constexpr int levelUpHpBase(int maxHp) {
    return maxHp / 2;
}
constexpr int levelUpHpSpread(int maxHp) {
    return maxHp / 4;
}

// Objects the hero can carry at once; nothing is picked up with this many, not even the goal.
constexpr std::size_t inventorySlots = 8;

// What a locked door asks of the keys carried: it opens only with `needed` of them, uses up
// `usedUp` of those (the rest stay carried) and stays open after. The play, the goal search and
// the bot all take their key counts from here.
struct LockedDoorKeys {
    int needed = 1;
    int usedUp = 1;

    bool opensWith(int carried) const { return carried >= needed; }
    // The keys to take, all told, to open that many locked doors one after another.
    int toOpen(int doors) const { return doors > 0 ? (doors - 1) * usedUp + needed : 0; }
};
constexpr LockedDoorKeys lockedDoorKeys{1, 1};
static_assert(lockedDoorKeys.usedUp >= 0 && lockedDoorKeys.usedUp <= lockedDoorKeys.needed,
              "a door cannot use up keys the hero was not asked to carry");

// The damage of a blow that hits: a draw taken modulo attack + 1, plus attack less defence. The
// most it can be is worstDamage.
constexpr long long blowDamage(int draw, int attack, int defence) {
    return draw + 0LL + attack - defence;
}
constexpr long long worstDamage(int attack, int defence) {
    return blowDamage(attack, attack, defence);
}

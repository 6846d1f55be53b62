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
constexpr RoomObject heroStartWeapon{0, 0, FirstWeapon, 2};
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

// Carried keys a locked door uses up when it opens; it stays open after.
constexpr int keysPerLockedDoor = 1;

// The damage of a blow that hits: a draw taken modulo attack + 1, plus attack less defence. The
// most it can be is worstDamage.
constexpr long long blowDamage(int draw, int attack, int defence) {
    return draw + 0LL + attack - defence;
}
constexpr long long worstDamage(int attack, int defence) {
    return blowDamage(attack, attack, defence);
}

#pragma once

#include "dungeon/Room.h"

#include <vector>

// The hero's values and what he carries.
struct HeroValues {
    int level = 1;
    int maxHp = 0;
    int hp = 0;
    int attack = 0;
    int defence = 0;
    int xpToLevel = 0;
    std::vector<RoomObject> inventory;
};

// The hero every game starts with.
HeroValues startingHero();

// One level-up as the play gives it, with the hit-point draw at its mean.
void levelUp(HeroValues& hero);

// Takes the object as the play does (a weapon or armour replaces the one held, bonuses add to the
// values and keep a slot); false when every slot is taken or it is the goal, which stays.
bool takeObject(HeroValues& hero, const RoomObject& object);

// The hero a player brings into room target: one who explored what lies nearer the start first,
// clearing every room fewer rooms from the start than the target (each enemy's experience and
// drop, every object), opened the locked doors on the fewest rooms' way to it with the keys
// found (the keys a door uses up are gone), and rested to full hit points. The rooms cleared,
// nearest first, are put in route when it is given. The start room brings the starting hero.
HeroValues broughtHero(const std::vector<Room>& rooms, int target,
                       std::vector<int>* route = nullptr);

/*
 * Moves objects between the floor of the current room, the inventory and the hero's numbers.
 * Picking up copies the object under the hero, applies its bonus to attack or defence, then
 * removes it from the room. Drinking a potion and spending keys take entries out of the inventory
 * again. Sums are made in long long and brought back to int by saturated, so a large modifier
 * cannot overflow them.
 */
#include "play/PlayState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "play/FormatNumber.h"
#include "play/SaturatingInt.h"
#include "screens/PlayScene.h"

#include <algorithm>

namespace {

bool isArmour(const RoomObject& object) {
    return isArmourType(object.type);
}
bool isWeapon(const RoomObject& object) {
    return isWeaponType(object.type);
}
bool isPotion(const RoomObject& object) {
    return isPotionType(object.type);
}
bool isKey(const RoomObject& object) {
    return object.type == Key;
}

} // namespace

// Returns false only for the goal, which ends the turn of play; an empty cell or an index outside
// the room's objects counts as nothing to take and returns true.
bool PlayState::pickUp() {
    Room& current = rooms[room];
    const int index = current.objectAt[y * roomSize + x];
    if (index < 0 || index >= static_cast<int>(current.objects.size()))
        return true;
    const RoomObject object = current.objects[index];

    switch (object.type) {
    case Armour:
    case OtherArmour: {
        // Armour and weapons share one place each: a new one replaces the held one in place.
        auto held = std::find_if(inventory.begin(), inventory.end(), isArmour);
        if (held != inventory.end()) {
            // The old bonus goes out as the new one comes in: defence 10 with a held mod of 3 and
            // a new one of 5 gives 12.
            defence = saturated(0LL + defence + object.mod - held->mod);
            *held = object;
        } else {
            inventory.push_back(object);
            defence = saturated(0LL + defence + object.mod);
        }
        break;
    }
    case DefenceBonus:
        defence = saturated(defence + 1LL);
        inventory.push_back(object);
        break;
    case StrengthBonus:
        attack = saturated(attack + 1LL);
        defence = saturated(defence + 1LL);
        inventory.push_back(object);
        break;
    case Goal:
        // The goal stays where it lies; the ending takes over at once.
        if (auto* owner = static_cast<PlayScene*>(scene))
            owner->setState(&owner->endState);
        return false;
    default:
        if (isWeaponType(object.type))
            takeWeapon(object);
        else
            inventory.push_back(object);
        break;
    }

    Game::instance().playSound(Take);
    current.objects.erase(current.objects.begin() + index);
    // The erase shifts every later object down by one, so the indices in objectAt must be rebuilt
    // before the next lookup.
    current.reindexObjects();
    refreshStatus();
    return true;
}

void PlayState::takeWeapon(const RoomObject& weapon) {
    auto held = std::find_if(inventory.begin(), inventory.end(), isWeapon);
    if (held != inventory.end()) {
        attack = saturated(0LL + attack + weapon.mod - held->mod);
        *held = weapon;
    } else {
        attack = saturated(0LL + attack + weapon.mod);
    }
}

// Drinks the first potion in inventory order, whether it heals or harms; false means there was
// none.
bool PlayState::drinkPotion() {
    auto potion = std::find_if(inventory.begin(), inventory.end(), isPotion);
    if (potion == inventory.end())
        return false;

    Game& game = Game::instance();
    const RoomObject drunk = *potion;
    if (drunk.type == HealingPotion) {
        game.playSound(Potion);
        popupAt(x, y, "+" + formatNumber(drunk.mod, 0, 4), PopupKind::Heal);
        // Healing stops at maxHp: 95 plus 20 with a maximum of 100 gives 100.
        hp = std::min(saturated(0LL + hp + drunk.mod), maxHp);
    } else {
        game.playSound(Error);
        popupAt(x, y, formatNumber(drunk.mod, 0, 4), PopupKind::HeroHurt);
        hp = std::max(saturated(0LL + hp + drunk.mod), 0);
    }
    inventory.erase(potion);
    redraw();
    refreshStatus();
    inputLock = true;
    walkLocked = false;
    return true;
}

int PlayState::keysCarried() const {
    return static_cast<int>(std::count_if(inventory.begin(), inventory.end(), isKey));
}

// Stops quietly when the keys run out, so a caller that needs the full count has to compare it
// with keysCarried first.
void PlayState::useKeys(int count) {
    for (int i = 0; i < count; ++i) {
        // Searched afresh each round, since the erase invalidates the iterator.
        auto key = std::find_if(inventory.begin(), inventory.end(), isKey);
        if (key == inventory.end())
            return;
        inventory.erase(key);
    }
}

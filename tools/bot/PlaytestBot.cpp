#include "tools/bot/PlaytestBot.h"

#include "app/Game.h"
#include "play/PlayState.h"

#include <algorithm>
#include <climits>

namespace {

// The mod of the first carried object that satisfies the test, or 0.
template <typename Test> int heldMod(const PlayState& play, Test test) {
    for (const RoomObject& object : play.inventory)
        if (test(object.type))
            return object.mod;
    return 0;
}

// The keys it takes to open every locked door still shut.
int keysForLockedDoors(const PlayState& play) {
    int doors = 0;
    for (const Room& room : play.rooms)
        for (const RoomLink& link : room.links)
            if (link.type == LockedDoor)
                ++doors;
    return play.doorKeys.toOpen(doors);
}

// Calls visit(room, object) for the object each cell of each room offers to a pick-up.
template <typename Visit> void forEachTopObject(const PlayState& play, Visit visit) {
    for (int r = 0; r < static_cast<int>(play.rooms.size()); ++r) {
        const Room& room = play.rooms[static_cast<std::size_t>(r)];
        for (int cell = 0; cell < roomCells; ++cell) {
            const int index = room.objectAt[static_cast<std::size_t>(cell)];
            if (index >= 0 && index < static_cast<int>(room.objects.size()))
                visit(r, room.objects[static_cast<std::size_t>(index)]);
        }
    }
}

// The most an enemy can take from the hero in one hit.
int worstHit(const Enemy& enemy, int defence) {
    return static_cast<int>(std::max(0LL, worstDamage(enemy.attack, defence)));
}

// Whether the attack timer will have reached its delay when the coming step tests it: the step
// first advances the timer, then a push attacks.
bool attackReady(const PlayState& play) {
    float timer = play.attackTimer;
    if (timer < heroAttackDelay)
        timer += Game::instance().step;
    return timer >= heroAttackDelay;
}

} // namespace

bool PlaytestBot::takesSlot(const PlayState& play, const RoomObject& object) const {
    if (isWeaponType(object.type))
        return false;
    if (isArmourType(object.type))
        return std::none_of(play.inventory.begin(), play.inventory.end(),
                            [](const RoomObject& o) { return isArmourType(o.type); });
    return object.type != ObjectType::Goal;
}

bool PlaytestBot::worthCarrying(const PlayState& play, const RoomObject& object) const {
    switch (object.type) {
    case ObjectType::Key:
        return play.keysCarried() < keysForLockedDoors(play);
    case ObjectType::HealingPotion:
        return object.mod > 0;
    case ObjectType::HarmfulPotion:
        return object.mod > 0; // a "harmful" potion that gives is a potion without a cap
    case ObjectType::Armour:
    case ObjectType::OtherArmour:
        return object.mod > heldMod(play, isArmourType);
    case ObjectType::DefenceBonus:
    case ObjectType::StrengthBonus:
        return true;
    default:
        if (isWeaponType(object.type))
            return object.mod > heldMod(play, isWeaponType);
        return false;
    }
}

bool PlaytestBot::fits(const PlayState& play, const RoomObject& object) const {
    // Nothing at all is picked up with eight objects carried, not even a replacement.
    if (play.inventory.size() >= inventorySlots)
        return false;
    if (!takesSlot(play, object))
        return true;
    // Potions and keys the doors use up leave the inventory again; whatever stays must leave a
    // slot for the goal, which is not taken with eight objects carried.
    const bool leavesAgain = (object.type == ObjectType::Key && play.doorKeys.usedUp > 0) ||
                             object.type == ObjectType::HealingPotion ||
                             object.type == ObjectType::HarmfulPotion;
    return play.inventory.size() + (leavesAgain ? 0 : 1) < inventorySlots;
}

bool PlaytestBot::wanted(const PlayState& play, const RoomObject& object) const {
    return worthCarrying(play, object) && fits(play, object);
}

bool PlaytestBot::shouldDrink(const PlayState& play, bool enemyNear) const {
    const auto potion = std::find_if(play.inventory.begin(), play.inventory.end(),
                                     [](const RoomObject& o) { return isPotionType(o.type); });
    if (potion == play.inventory.end())
        return false;

    int danger = 0;
    for (const Enemy& enemy : play.rooms[static_cast<std::size_t>(play.room)].enemies)
        if (enemy.hp > 0)
            danger = std::max(danger, worstHit(enemy, play.defence));
    const bool low = play.hp <= std::max(play.maxHp * 45 / 100, danger + 1);

    const bool heals = potion->type == ObjectType::HealingPotion || potion->mod > 0;
    if (heals) {
        // Hit points do not come back by themselves, so a potion that is not wasted is as good
        // drunk now as later, and frees its slot.
        return low ||
               (potion->type == ObjectType::HealingPotion && play.hp + potion->mod <= play.maxHp);
    }
    // A harmful potion first in line would be drunk in place of the healing one behind it: get it
    // out of the way while the hero can afford it, and never next to an enemy.
    const bool healingBehind =
        std::any_of(potion + 1, play.inventory.end(), [](const RoomObject& o) {
            return o.type == ObjectType::HealingPotion ||
                   (o.type == ObjectType::HarmfulPotion && o.mod > 0);
        });
    const bool full = play.inventory.size() >= inventorySlots;
    return !enemyNear && (healingBehind || full) && play.hp + potion->mod > play.maxHp / 2;
}

bool PlaytestBot::drinkToMakeRoom(const PlayState& play, ScriptedControls::Held& held) {
    const auto potion = std::find_if(play.inventory.begin(), play.inventory.end(),
                                     [](const RoomObject& o) { return isPotionType(o.type); });
    if (potion == play.inventory.end() || play.hp + std::min(potion->mod, 0) <= play.maxHp / 3)
        return false;
    drink("drink to make room", held);
    return true;
}

void PlaytestBot::drink(const char* why, ScriptedControls::Held& held) {
    intent = why;
    held.fire = true;
    pressedLast = true;
}

void PlaytestBot::press(int dir, ScriptedControls::Held& held) {
    switch (dir) {
    case TowardYMinus:
        held.up = true;
        break;
    case TowardYPlus:
        held.down = true;
        break;
    case TowardXPlus:
        held.right = true;
        break;
    case TowardXMinus:
        held.left = true;
        break;
    default:
        return;
    }
    pressedLast = true;
}

void PlaytestBot::watch(const PlayState& play) {
    // Only a level-up raises the experience still needed.
    if (play.xpToLevel > lastXpToLevel)
        ++level;
    lastXpToLevel = play.xpToLevel;
}

void PlaytestBot::decide(const PlayState& play, ScriptedControls::Held& held) {
    held = ScriptedControls::Held();
    watch(play);
    if (play.hp <= 0) {
        intent = "dead";
        return;
    }
    // A step with nothing held lets the input lock of the last press clear.
    if (pressedLast) {
        pressedLast = false;
        intent = "release";
        return;
    }
    const Room& room = play.rooms[static_cast<std::size_t>(play.room)];
    const bool livingInRoom = std::any_of(room.enemies.begin(), room.enemies.end(),
                                          [](const Enemy& e) { return e.hp > 0; });
    if (shouldDrink(play, livingInRoom)) {
        drink("drink", held);
        return;
    }
    if (fightNeighbour(play, held))
        return;
    followRoute(play, held);
}

bool PlaytestBot::fightNeighbour(const PlayState& play, ScriptedControls::Held& held) {
    const Room& room = play.rooms[static_cast<std::size_t>(play.room)];
    int fightDir = -1;
    int fightHp = INT_MAX;
    for (int dir = 0; dir < directionCount; ++dir) {
        const Enemy* enemy = livingEnemyAt(room, play.x + stepX[dir], play.y + stepY[dir]);
        if (enemy && enemy->hp < fightHp) {
            fightHp = enemy->hp;
            fightDir = dir;
        }
    }
    if (fightDir < 0)
        return false;
    // Pushing before the timer is ready would only turn the hero: wait for the blow instead.
    if (attackReady(play)) {
        intent = "attack";
        press(fightDir, held);
    } else {
        intent = "wait to strike";
    }
    return true;
}

void PlaytestBot::planRoutes(const PlayState& play) {
    const bool full = play.inventory.size() >= inventorySlots;
    const RoutePlanner::CellCost cellCost = [&](int r, int cx, int cy) {
        const Room& at = play.rooms[static_cast<std::size_t>(r)];
        int extra = 0;
        if (livingEnemyAt(at, cx, cy))
            extra += r == play.room ? 4 : 2;
        const int index = at.objectAt[static_cast<std::size_t>(cy * roomSize + cx)];
        if (index >= 0 && !full) {
            const RoomObject& object = at.objects[static_cast<std::size_t>(index)];
            // Stepping on an object takes it: walk around what the hero should not carry.
            if (object.type != ObjectType::Goal && !wanted(play, object))
                extra += 60;
        }
        return extra;
    };
    planner.doorKeys = play.doorKeys;
    planner.plan(play.rooms, {play.room, play.x, play.y}, play.keysCarried(), cellCost);
}

// The cheapest of the places offered, and the first press toward it.
struct PlaytestBot::Choice {
    int cost = RoutePlanner::unreachable;
    int move = -1;
    const char* why = "";

    void consider(const RoutePlanner& planner, const PlayState& play, RoutePlanner::Place place,
                  const char* reason) {
        const int placeCost = planner.cost(place);
        if (placeCost >= cost)
            return;
        int first = planner.firstMove(place);
        if (placeCost == 0) {
            // Standing on it already (it could not be taken before): step off to come back.
            for (int dir = 0; dir < directionCount && first < 0; ++dir) {
                const RoutePlanner::Place next{play.room, play.x + stepX[dir], play.y + stepY[dir]};
                if (planner.firstMove(next) == dir && planner.cost(next) == 1)
                    first = dir;
            }
        }
        if (first < 0)
            return;
        cost = placeCost;
        move = first;
        why = reason;
    }
    bool found() const { return move >= 0; }
};

// They come anyway, so meet them.
void PlaytestBot::offerRoomEnemies(const PlayState& play, Choice& choice) const {
    for (const Enemy& enemy : play.rooms[static_cast<std::size_t>(play.room)].enemies)
        if (enemy.hp > 0)
            choice.consider(planner, play, {play.room, enemy.x, enemy.y}, "fight");
}

// Anywhere; only the object named for a cell can be taken.
bool PlaytestBot::offerObjects(const PlayState& play, Choice& choice) const {
    bool roomWanted = false;
    forEachTopObject(play, [&](int r, const RoomObject& object) {
        if (!worthCarrying(play, object) || !planner.reachable({r, object.x, object.y}))
            return;
        if (fits(play, object))
            choice.consider(planner, play, {r, object.x, object.y}, "collect");
        else if (object.type != ObjectType::DefenceBonus &&
                 object.type != ObjectType::StrengthBonus)
            roomWanted = true;
    });
    return roomWanted;
}

void PlaytestBot::offerGoal(const PlayState& play, Choice& choice) const {
    forEachTopObject(play, [&](int r, const RoomObject& object) {
        if (object.type == ObjectType::Goal)
            choice.consider(planner, play, {r, object.x, object.y}, "goal");
    });
}

// They drop keys and give experience.
void PlaytestBot::offerEnemiesElsewhere(const PlayState& play, Choice& choice) const {
    for (int r = 0; r < static_cast<int>(play.rooms.size()); ++r)
        for (const Enemy& enemy : play.rooms[static_cast<std::size_t>(r)].enemies)
            if (enemy.hp > 0)
                choice.consider(planner, play, {r, enemy.x, enemy.y}, "hunt");
}

void PlaytestBot::followRoute(const PlayState& play, ScriptedControls::Held& held) {
    planRoutes(play);
    Choice choice;
    offerRoomEnemies(play, choice);
    if (!choice.found()) {
        // When the objects within reach have no room, a potion is drunk to make some.
        const bool roomWanted = offerObjects(play, choice);
        if (!choice.found() && roomWanted && drinkToMakeRoom(play, held))
            return;
    }
    if (!choice.found()) {
        // The goal is not taken with eight objects carried.
        offerGoal(play, choice);
        if (choice.found() && play.inventory.size() >= inventorySlots &&
            drinkToMakeRoom(play, held))
            return;
    }
    if (!choice.found())
        offerEnemiesElsewhere(play, choice);

    if (!choice.found()) {
        intent = "stuck";
        return;
    }
    intent = choice.why;
    press(choice.move, held);
}

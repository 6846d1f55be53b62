#include "play/PlayState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "dungeon/EnemyMove.h"
#include "dungeon/EnemyOccupancy.h"
#include "play/FormatNumber.h"
#include "play/SaturatingInt.h"

#include <climits>
#include <cstdlib>

namespace {

// Weak weapons or cursed armour can bring a roll's divisor to zero or below; such a roll divides
// by 1 instead.
int divisor(long long value) {
    if (value < 1)
        return 1;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// One attack roll, the same for the hero and the enemies: three draws in this order, the second
// against the third deciding a hit, the first adding to the damage. hitRange is what the
// attacker's draw is taken modulo.
struct AttackRoll {
    bool missed = true;
    int damage = 0;
};

AttackRoll rollAttack(long long hitRange, int attack, int defence) {
    const int r1 = std::rand();
    const int r2 = std::rand();
    const int r3 = std::rand();
    AttackRoll roll;
    roll.missed = r2 % divisor(hitRange) < r3 % divisor(defence + 1LL);
    if (!roll.missed) {
        roll.damage = saturated(blowDamage(r1 % divisor(attack + 1LL), attack, defence));
        roll.missed = roll.damage < 1;
    }
    return roll;
}

} // namespace

void PlayState::enemiesTakeTurns(bool& changed) {
    // Counted once per step, so that a crowded room costs one pass over its enemies.
    EnemyOccupancy occupancy(rooms[room]);
    for (Enemy& enemy : rooms[room].enemies)
        enemyTurn(enemy, occupancy, changed);
}

void PlayState::enemyTurn(Enemy& enemy, EnemyOccupancy& occupancy, bool& changed) {
    if (enemy.hp <= 0)
        return;
    const float step = Game::instance().step;
    if (enemy.attackTimer < enemyAttackDelay)
        enemy.attackTimer += step;
    if (enemy.moveTimer < enemyMoveDelay) {
        enemy.moveTimer += step;
        return;
    }

    const Room& current = rooms[room];
    const EnemyMove move = chooseEnemyMove(occupancy, enemy, current.heroX, current.heroY);
    const int dx = enemy.x - current.heroX;
    const int dy = enemy.y - current.heroY;
    if (move.facing != enemy.dir) {
        enemy.dir = move.facing;
        enemy.moveTimer = 0.f;
        changed = true;
    }
    if (move.moves) {
        occupancy.move(enemy.x, enemy.y, move.toX, move.toY);
        enemy.x = move.toX;
        enemy.y = move.toY;
        enemy.moveTimer = 0.f;
        changed = true;
    }
    if (move.attacks)
        enemyAttack(enemy, dx, dy);
}

void PlayState::enemyAttack(Enemy& enemy, int dx, int dy) {
    // Only a neighbour (or an enemy on the hero's own cell) can strike; one held up farther along
    // the row has to wait.
    const bool nextToHero = (std::abs(dx) <= 1 && dy == 0) || (std::abs(dy) <= 1 && dx == 0);
    if (enemy.attackTimer < enemyAttackDelay || hp < 1 || !nextToHero)
        return;

    Game& game = Game::instance();
    const AttackRoll roll = rollAttack(enemy.attack + 1LL, enemy.attack, defence);
    const int damage = roll.damage;
    if (roll.missed) {
        popupAt(x, y, "MISS!", PopupKind::Miss);
        game.playSound(Miss);
        enemy.attackTimer = 0.f;
        return;
    }

    popupAt(x, y, formatNumber(-damage, 0, 4), PopupKind::HeroHurt);
    flashAt(x, y);
    hp -= damage;
    if (hp <= 0) {
        // The death sequence of the next step makes the sound.
        hp = 0;
        refreshStatus();
        return;
    }
    refreshStatus();
    game.playSound(Hit);
    enemy.attackTimer = 0.f;
}

void PlayState::heroAttack(Enemy& enemy) {
    Game& game = Game::instance();
    // The hero's blow hits more often than an enemy's of the same strength.
    const AttackRoll roll = rollAttack(2LL * attack, attack, enemy.defence);
    const int damage = roll.damage;
    if (roll.missed) {
        game.playSound(Miss);
        popupAt(enemy.x, enemy.y, "MISS!", PopupKind::Miss);
        return;
    }

    enemy.hp -= damage;
    game.playSound(Hit);
    popupAt(enemy.x, enemy.y, formatNumber(-damage, 0, 4), PopupKind::EnemyHurt);
    flashAt(enemy.x, enemy.y);
    if (enemy.hp > 0)
        return;

    enemy.hp = 0;
    enemy.dir = deadFacing;
    inputLock = true;
    walkLocked = false;
    dropObject(enemy);
    gainExperience(enemy.xp);
}

void PlayState::dropObject(Enemy& enemy) {
    if (enemy.dropType == noDrop)
        return;
    enemy.dropX = enemy.x;
    enemy.dropY = enemy.y;
    rooms[room].addObject({enemy.dropX, enemy.dropY, enemy.dropType, enemy.dropMod});
}

void PlayState::gainExperience(int xp) {
    xpToLevel -= xp;
    if (xpToLevel > 0)
        return;
    ++level;
    attack = saturated(0LL + attack + levelUpStatGain);
    defence = saturated(0LL + defence + levelUpStatGain);
    const int gain = levelUpHpBase(maxHp) + std::rand() % divisor(levelUpHpSpread(maxHp));
    maxHp = saturated(0LL + maxHp + gain);
    hp = saturated(0LL + hp + gain);
    xpToLevel = saturated(xpToLevel + 1LL * levelUpXpPerHp * maxHp);
    popupAt(x, y, "Level Up!", PopupKind::LevelUp);
    refreshStatus();
    Game::instance().playSound(LevelUp);
}

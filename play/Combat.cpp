#include "play/PlayState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "play/FormatNumber.h"
#include "play/SaturatingInt.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr double enemyMoveDelay = 0.8;   // seconds between two moves or turns of an enemy
constexpr double enemyAttackDelay = 1.2; // seconds between two attacks of an enemy

// Weak weapons or cursed armour can bring a roll's divisor to zero or below; such a roll divides
// by 1 instead.
int divisor(long long value) {
    if (value < 1)
        return 1;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

} // namespace

void PlayState::enemyTurn(Enemy& enemy, bool& changed) {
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
    const int heroX = current.heroX;
    const int heroY = current.heroY;
    const int dx = enemy.x - heroX;
    const int dy = enemy.y - heroY;
    const auto isHero = [&](int column, int row) { return column == heroX && row == heroY; };

    int facing = enemy.dir;
    int targetX = enemy.x;
    int targetY = enemy.y;
    bool moves = false;
    bool attacks = false;

    if (dx != 0 && std::abs(dx) >= std::abs(dy)) {
        // Close the longer distance first, along the row.
        const int sx = dx < 0 ? 1 : -1;
        facing = facingOf(sx, 0);
        if (isHero(enemy.x + sx, enemy.y)) {
            attacks = true;
        } else if (isFreeCell(current, enemy.x + sx, enemy.y)) {
            moves = true;
            targetX = enemy.x + sx;
        } else if (dy == 0) {
            attacks = true;
        } else {
            // Blocked on the row: slip diagonally towards the hero's row.
            const int sy = dy > 0 ? -1 : 1;
            if (!isHero(enemy.x + sx, enemy.y + sy) &&
                isFreeCell(current, enemy.x + sx, enemy.y + sy)) {
                moves = true;
                targetX = enemy.x + sx;
                targetY = enemy.y + sy;
            }
        }
    } else if (dy == 0) {
        attacks = true;
    } else {
        const int sy = dy > 0 ? -1 : 1;
        facing = facingOf(0, sy);
        if (isHero(enemy.x, enemy.y + sy)) {
            attacks = true;
        } else if (isFreeCell(current, enemy.x, enemy.y + sy)) {
            moves = true;
            targetY = enemy.y + sy;
        }
    }

    if (facing != enemy.dir) {
        enemy.dir = facing;
        enemy.moveTimer = 0.f;
        changed = true;
    }
    if (moves) {
        enemy.x = targetX;
        enemy.y = targetY;
        enemy.moveTimer = 0.f;
        changed = true;
    }
    if (attacks)
        enemyAttack(enemy, dx, dy);
}

void PlayState::enemyAttack(Enemy& enemy, int dx, int dy) {
    // Only a neighbour (or an enemy on the hero's own cell) can strike; one held up farther along
    // the row has to wait.
    const bool nextToHero = (std::abs(dx) <= 1 && dy == 0) || (std::abs(dy) <= 1 && dx == 0);
    if (enemy.attackTimer < enemyAttackDelay || hp < 1 || !nextToHero)
        return;

    Game& game = Game::instance();
    const int r1 = std::rand();
    const int r2 = std::rand();
    const int r3 = std::rand();
    bool missed = r2 % divisor(enemy.attack + 1LL) < r3 % divisor(defence + 1LL);
    int damage = 0;
    if (!missed) {
        damage = saturated(r1 % divisor(enemy.attack + 1LL) + 0LL + enemy.attack - defence);
        missed = damage < 1;
    }

    if (missed) {
        popupAt(x, y, "MISS!");
        game.playSound(Miss);
        enemy.attackTimer = 0.f;
        return;
    }

    popupAt(x, y, formatNumber(saturated(-2LL * damage), 0, 4));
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
    const int r1 = std::rand();
    const int r2 = std::rand();
    const int r3 = std::rand();
    bool missed = r2 % divisor(2LL * attack) < r3 % divisor(enemy.defence + 1LL);
    int damage = 0;
    if (!missed) {
        damage = saturated(r1 % divisor(attack + 1LL) + 0LL + attack - enemy.defence);
        missed = damage < 1;
    }

    if (missed) {
        game.playSound(Miss);
        popupAt(enemy.x, enemy.y, "MISS!");
        return;
    }

    enemy.hp -= damage;
    game.playSound(Hit);
    if (enemy.hp > 0) {
        popupAt(enemy.x, enemy.y, formatNumber(-damage, 0, 4));
        return;
    }

    popupAt(enemy.x, enemy.y, formatNumber(saturated(-2LL * damage), 0, 4));
    enemy.hp = 0;
    enemy.dir = deadFacing;
    inputLock = true;
    dropObject(enemy);
    gainExperience(enemy.xp);
}

void PlayState::dropObject(Enemy& enemy) {
    if (enemy.dropType == -1)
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
    attack = saturated(attack + 1LL);
    defence = saturated(defence + 1LL);
    const int gain = maxHp / 2 + std::rand() % divisor(maxHp / 4);
    maxHp = saturated(0LL + maxHp + gain);
    hp = saturated(0LL + hp + gain);
    xpToLevel = saturated(xpToLevel + 4LL * maxHp);
    popupAt(x, y, "Level Up!");
    refreshStatus();
    Game::instance().playSound(LevelUp);
}

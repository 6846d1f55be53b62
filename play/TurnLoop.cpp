#include "play/PlayState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "play/Popup.h"
#include "screens/MenuScene.h"
#include "ui/BMPFont.h"
#include "ui/Controls.h"

namespace {

constexpr double heroAttackDelay = 0.8; // seconds between two attacks of the hero
constexpr double deathWait = 6.0;       // seconds the death banner stays before the menu
constexpr int deadFacing = 4;

// The first link of the room on the cell, or null.
RoomLink* linkAt(Room& room, int column, int row) {
    for (RoomLink& link : room.links)
        if (link.x == column && link.y == row)
            return &link;
    return nullptr;
}

// After a pushed or walk-on passage the hero looks into the room: right when it came through the
// left edge, down otherwise.
int arrivalFacing(const RoomLink& link) {
    return link.dir == 3 ? 2 : 1;
}

bool anyControlHeld(Controls& controls) {
    return controls.left() || controls.right() || controls.fire() || controls.up() ||
           controls.down();
}

} // namespace

void PlayState::update() {
    if (updatePause())
        return;
    updatePopups();

    if (hp <= 0) {
        updateDeath();
        return;
    }

    Game& game = Game::instance();
    Controls* controls = game.controls;
    if (!controls)
        return;
    if (controls->enabled && controls->escape()) {
        game.requestScene(new MenuScene);
        return;
    }

    if (inputLock && !anyControlHeld(*controls))
        inputLock = false;
    if (attackTimer < heroAttackDelay)
        attackTimer += game.step;
    // Enemies wait too while a key is held after an action.
    if (inputLock)
        return;

    bool changed = false;
    for (Enemy& enemy : rooms[room].enemies)
        enemyTurn(enemy, changed);

    if (controls->fire() && drinkPotion())
        return;

    // The last held direction decides whether the way is blocked.
    int dx = 0;
    int dy = 0;
    bool blocked = false;
    const Room& current = rooms[room];
    if (controls->up()) {
        blocked = !isFreeCell(current, x, y - 1);
        dy = -1;
    }
    if (controls->down()) {
        blocked = !isFreeCell(current, x, y + 1);
        dy += 1;
    }
    if (controls->left()) {
        blocked = !isFreeCell(current, x - 1, y);
        dx = -1;
    }
    if (controls->right()) {
        blocked = !isFreeCell(current, x + 1, y);
        dx += 1;
    }
    // Only the last held direction's cell was tested: a diagonal step, or one left after two
    // opposite directions cancel (up with left and right), needs its own cell free as well, or it
    // could end in a wall or off the grid.
    if (!blocked && (dx != 0 || dy != 0) && !isFreeCell(current, x + dx, y + dy))
        blocked = true;

    if (blocked) {
        push(dx, dy, changed);
    } else if (dx != 0 || dy != 0) {
        walk(dx, dy);
    } else if (changed) {
        redraw();
    }
}

void PlayState::updateDeath() {
    Game& game = Game::instance();
    if (!deadText) {
        game.playSound(Dead);
        Room& current = rooms[room];
        current.heroX = x;
        current.heroY = y;
        current.heroDir = deadFacing;
        redraw();
        showDeathBanner();
    }
    if (deadTimer <= deathWait) {
        deadTimer += game.step;
        return;
    }
    game.requestScene(new MenuScene);
}

void PlayState::push(int dx, int dy, bool changed) {
    Controls& controls = *Game::instance().controls;
    if (controls.up() && !controls.down()) {
        dir = 0;
        inputLock = true;
    }
    if (controls.down() && !controls.up()) {
        dir = 1;
        inputLock = true;
    }
    if (controls.left() && !controls.right()) {
        dir = 3;
        inputLock = true;
    }
    if (controls.right() && !controls.left()) {
        dir = 2;
        inputLock = true;
    }

    if (attackTimer >= heroAttackDelay && (dx != 0 || dy != 0)) {
        attackTimer = 0.f;
        if (Enemy* target = livingEnemyAt(rooms[room], x + dx, y + dy))
            heroAttack(*target);
    }

    if (inputLock) {
        pushThroughLink();
        storeHero();
        redraw();
    } else if (changed) {
        redraw();
    }
}

void PlayState::pushThroughLink() {
    for (RoomLink& link : rooms[room].links) {
        if (link.x != x || link.y != y || link.dir != dir)
            continue;
        if (link.type == 1) {
            dir = arrivalFacing(link);
            takeLink(link);
        } else if (link.type == 4) {
            if (useKey()) {
                link.type = 3;
                takeLink(link);
            }
        } else {
            takeLink(link);
        }
        return;
    }
}

void PlayState::walk(int dx, int dy) {
    x += dx;
    y += dy;
    if (dy != 0)
        dir = dy == 1 ? 1 : 0;
    if (dx != 0)
        dir = dx == 1 ? 2 : 3;

    const RoomLink* stairs = linkAt(rooms[room], x, y);
    if (stairs && stairs->type == 2) {
        const RoomLink link = *stairs;
        if (takeLink(link))
            dir = arrivalFacing(link);
        // The lock stays clear, so a held key walks on in the new room.
        storeHero();
        redraw();
        return;
    }

    Game::instance().playSound(Move);
    const Room& current = rooms[room];
    if (current.objectAt[y * roomSize + x] >= 0 && inventory.size() < 8 && !pickUp())
        return;
    storeHero();
    redraw();
    inputLock = true;
}

bool PlayState::takeLink(const RoomLink& link) {
    // A link into nowhere leads nowhere.
    if (link.targetRoom < 0 || link.targetRoom >= static_cast<int>(rooms.size()) ||
        static_cast<unsigned>(link.targetX) >= static_cast<unsigned>(roomSize) ||
        static_cast<unsigned>(link.targetY) >= static_cast<unsigned>(roomSize))
        return false;

    Game& game = Game::instance();
    delete messageText;
    messageText = nullptr;

    Room& target = rooms[link.targetRoom];
    if (Enemy* blocker = livingEnemyAt(target, link.targetX, link.targetY)) {
        game.playSound(Error);
        int column = blocker->x;
        int row = blocker->y;
        switch (link.dir) {
        case 0:
            --row;
            break;
        case 1:
            ++row;
            break;
        case 2:
            ++column;
            break;
        case 3:
            --column;
            break;
        default:
            break;
        }
        // The enemy only gives way onto a free cell; otherwise it holds its ground.
        if (isFreeCell(target, column, row)) {
            blocker->x = column;
            blocker->y = row;
        }
        return false;
    }

    clearPopups();
    game.playSound(Move);
    room = link.targetRoom;
    x = link.targetX;
    y = link.targetY;
    redraw();
    return true;
}

#include "play/PlayState.h"

#include "app/Game.h"
#include "app/SoundId.h"
#include "dungeon/HeroMove.h"
#include "play/Popup.h"
#include "screens/MenuScene.h"
#include "ui/BMPFont.h"
#include "ui/Controls.h"

namespace {

constexpr double deathWait = 6.0; // seconds the death banner stays before the menu

bool anyControlHeld(Controls& controls) {
    return controls.left() || controls.right() || controls.fire() || controls.up() ||
           controls.down();
}

bool anyDirectionHeld(Controls& controls) {
    return controls.up() || controls.down() || controls.left() || controls.right();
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

    Controls* controls = Game::instance().controls;
    if (!controls || leaveOnEscape(*controls))
        return;
    const bool free = updateInputLock(*controls);
    // A held walk is one going on, not a key held after an action: the enemies go on too.
    if (!free && !walkingOn(*controls))
        return;

    bool changed = false;
    enemiesTakeTurns(changed);
    if (!free) {
        if (changed)
            redraw();
        return;
    }

    if (controls->fire() && drinkPotion())
        return;
    moveAsHeld(*controls, changed);
}

bool PlayState::leaveOnEscape(Controls& controls) {
    if (!controls.enabled || !controls.escape())
        return false;
    Game::instance().requestScene(new MenuScene);
    return true;
}

bool PlayState::updateInputLock(Controls& controls) {
    if (inputLock && !anyControlHeld(controls)) {
        inputLock = false;
        walkLocked = false;
        walkRepeats = 0;
    }
    if (attackTimer < heroAttackDelay)
        attackTimer += Game::instance().step;
    if (inputLock)
        repeatHeldWalk(controls);
    // Enemies wait too while a key is held after an action.
    return !inputLock;
}

bool PlayState::walkingOn(Controls& controls) const {
    return Game::instance().settings.walk.held && walkLocked && inputLock &&
           anyDirectionHeld(controls);
}

void PlayState::repeatHeldWalk(Controls& controls) {
    const WalkPace& pace = Game::instance().settings.walk;
    if (!pace.held || !walkLocked)
        return;
    if (!anyDirectionHeld(controls)) {
        heldSteps = 0;
        return;
    }
    ++heldSteps;
    const int wait = walkRepeats > 0 ? pace.repeatMs : pace.delayMs;
    if (static_cast<long long>(heldSteps) * 1000 < static_cast<long long>(wait) * stepsPerSecond)
        return;
    // Turning, pushing and attacking still want a new press: only a free step repeats.
    int dx = 0;
    int dy = 0;
    if (heldStep(controls, dx, dy) || (dx == 0 && dy == 0))
        return;
    inputLock = false;
    heldSteps = 0;
    ++walkRepeats;
}

void PlayState::moveAsHeld(Controls& controls, bool changed) {
    int dx = 0;
    int dy = 0;
    const bool blocked = heldStep(controls, dx, dy);
    if (blocked) {
        push(dx, dy, changed);
    } else if (dx != 0 || dy != 0) {
        walk(dx, dy);
    } else if (changed) {
        redraw();
    }
}

bool PlayState::heldStep(Controls& controls, int& dx, int& dy) const {
    // The last held direction decides whether the way is blocked.
    bool blocked = false;
    const Room& current = rooms[room];
    if (controls.up()) {
        blocked = !isFreeCell(current, x, y - 1);
        dy = -1;
    }
    if (controls.down()) {
        blocked = !isFreeCell(current, x, y + 1);
        dy += 1;
    }
    if (controls.left()) {
        blocked = !isFreeCell(current, x - 1, y);
        dx = -1;
    }
    if (controls.right()) {
        blocked = !isFreeCell(current, x + 1, y);
        dx += 1;
    }
    // Only the last held direction's cell was tested: a diagonal step, or one left after two
    // opposite directions cancel (up with left and right), needs its own cell free as well, or it
    // could end in a wall or off the grid.
    if (!blocked && (dx != 0 || dy != 0) && !isFreeCell(current, x + dx, y + dy))
        blocked = true;
    return blocked;
}

void PlayState::updateDeath() {
    Game& game = Game::instance();
    if (!deadText) {
        game.playSound(SoundId::Dead);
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
    walkLocked = false;
    if (controls.up() && !controls.down()) {
        dir = TowardYMinus;
        inputLock = true;
    }
    if (controls.down() && !controls.up()) {
        dir = TowardYPlus;
        inputLock = true;
    }
    if (controls.left() && !controls.right()) {
        dir = TowardXMinus;
        inputLock = true;
    }
    if (controls.right() && !controls.left()) {
        dir = TowardXPlus;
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
    Room& current = rooms[room];
    const HeroMove move = heroPush(LiveRoomView{current}, x, y, dir, keysCarried(), doorKeys);
    if (!move.link)
        return;
    // The hero turns before the passage is tried, so it turns even when an enemy blocks the way.
    dir = move.facing;
    if (!move.moves())
        return;
    useKeys(move.keysUsed);
    RoomLink& link = current.links[static_cast<std::size_t>(move.link - current.links.data())];
    if (move.opensDoor)
        link.type = Door;
    takeLink(link);
}

void PlayState::walk(int dx, int dy) {
    const HeroMove move = heroStepOnto(LiveRoomView{rooms[room]}, x + dx, y + dy, facingOf(dx, dy));
    x += dx;
    y += dy;
    dir = facingOf(dx, dy);

    if (move.kind == HeroMove::Kind::Stairs) {
        const RoomLink link = *move.link;
        if (takeLink(link))
            dir = move.facing;
        // The lock stays clear, so a held key walks on in the new room.
        storeHero();
        redraw();
        return;
    }

    Game::instance().playSound(SoundId::Move);
    const Room& current = rooms[room];
    if (current.objectAt[y * roomSize + x] >= 0 && inventory.size() < inventorySlots && !pickUp())
        return;
    storeHero();
    redraw();
    inputLock = true;
    walkLocked = true;
    heldSteps = 0;
}

bool PlayState::takeLink(const RoomLink& link) {
    // A link into nowhere leads nowhere.
    if (link.targetRoom < 0 || link.targetRoom >= static_cast<int>(rooms.size()) ||
        !onGrid(link.targetX, link.targetY))
        return false;

    Game& game = Game::instance();
    delete messageText;
    messageText = nullptr;

    Room& target = rooms[link.targetRoom];
    if (Enemy* blocker = livingEnemyAt(target, link.targetX, link.targetY)) {
        game.playSound(SoundId::Error);
        int column = blocker->x;
        int row = blocker->y;
        if (link.dir >= 0 && link.dir < directionCount) {
            column += stepX[link.dir];
            row += stepY[link.dir];
        }
        // The enemy only gives way onto a free cell; otherwise it holds its ground.
        if (isFreeCell(target, column, row)) {
            blocker->x = column;
            blocker->y = row;
        }
        return false;
    }

    clearPopups();
    game.playSound(SoundId::Move);
    room = link.targetRoom;
    x = link.targetX;
    y = link.targetY;
    redraw();
    return true;
}

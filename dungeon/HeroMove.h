#pragma once

#include "dungeon/GridRules.h"
#include "dungeon/HeroRules.h"

// What one press toward a direction does for the hero on a cell. A free cell is walked onto; stairs
// there (a walk-on link) carry the hero on into their room. A blocked way turns the hero, lets it
// strike an enemy standing there, and pushes through the first link on that edge: a locked door
// only with the keys its rule asks for carried, of which it uses up what the rule says, and it
// stays open.
struct HeroMove {
    enum class Kind {
        Blocked, // stays on its cell: a wall, a locked door without a key, or nothing to push
        Walk,    // onto the next cell of the room
        Stairs,  // onto the next cell, a walk-on link, and through it
        Push,    // through the link on the edge it faces
    };
    Kind kind = Kind::Blocked;
    int facing = 0; // after the press; through a link, the one the hero arrives with
    // Where the hero ends: the cell walked onto, or a link's target room and cell. A link may still
    // refuse the hero when it leads nowhere or an enemy stands on its target; the play decides.
    int toRoom = -1; // -1: the room it stands in
    int toX = 0;
    int toY = 0;
    const RoomLink* link = nullptr; // the stairs or the link pushed through (a locked one as well)
    bool attacks = false;           // blocked by a living enemy, which the push strikes if it can
    int keysNeeded = 0;             // carried keys the press needs: a locked door's
    int keysUsed = 0;               // of those, the keys it uses up
    bool opensDoor = false;         // the locked door opens for good

    bool moves() const { return kind != Kind::Blocked; }
    bool leavesRoom() const { return kind == Kind::Stairs || kind == Kind::Push; }
};

// The room as a press meets it now: living enemies stand in the way.
struct LiveRoomView {
    const Room& room;
    bool isFree(int x, int y) const { return isFreeCell(room, x, y); }
    bool hasEnemy(int x, int y) const { return livingEnemyAt(room, x, y) != nullptr; }
    const RoomLink* linkAt(int x, int y) const { return firstLinkAt(room, x, y); }
    const RoomLink* linkToward(int x, int y, int dir) const {
        return firstLinkToward(room, x, y, dir);
    }
};

// The room once its enemies are fought, as the route planner and the goal search see it: only
// the floor decides where the hero walks.
struct FoughtRoomView {
    const Room& room;
    bool isFree(int x, int y) const { return isFloorCell(room, x, y); }
    bool hasEnemy(int, int) const { return false; }
    const RoomLink* linkAt(int x, int y) const { return firstLinkAt(room, x, y); }
    const RoomLink* linkToward(int x, int y, int dir) const {
        return firstLinkToward(room, x, y, dir);
    }
};

// The step onto the free cell (x, y), entered facing dir: a walk, or the stairs of a walk-on link
// lying there.
template <typename View> HeroMove heroStepOnto(const View& view, int x, int y, int facing) {
    HeroMove move;
    move.facing = facing;
    move.toX = x;
    move.toY = y;
    const RoomLink* stairs = view.linkAt(x, y);
    if (!stairs || stairs->type != WalkOn) {
        move.kind = HeroMove::Kind::Walk;
        return move;
    }
    move.kind = HeroMove::Kind::Stairs;
    move.link = stairs;
    move.facing = arrivalFacing(*stairs, false);
    move.toRoom = stairs->targetRoom;
    move.toX = stairs->targetX;
    move.toY = stairs->targetY;
    return move;
}

// A push from (x, y) against the edge dir with keys carried, locked doors asking what doorKeys
// says: through the first link there, or blocked. The hero turns toward the link's arrival facing
// even when it stays.
template <typename View>
HeroMove heroPush(const View& view, int x, int y, int dir, int keys,
                  const LockedDoorKeys& doorKeys = lockedDoorKeys) {
    HeroMove move;
    move.facing = dir;
    move.toX = x;
    move.toY = y;
    const RoomLink* link = view.linkToward(x, y, dir);
    if (!link)
        return move;
    move.link = link;
    move.facing = arrivalFacing(*link, true);
    if (link->type == LockedDoor) {
        move.keysNeeded = doorKeys.needed;
        if (!doorKeys.opensWith(keys))
            return move;
        move.keysUsed = doorKeys.usedUp;
        move.opensDoor = true;
    }
    move.kind = HeroMove::Kind::Push;
    move.toRoom = link->targetRoom;
    move.toX = link->targetX;
    move.toY = link->targetY;
    return move;
}

// The press toward dir of the hero on (x, y) carrying keys keys. Changes nothing.
template <typename View>
HeroMove chooseHeroMove(const View& view, int x, int y, int dir, int keys,
                        const LockedDoorKeys& doorKeys = lockedDoorKeys) {
    const int nx = x + stepX[dir];
    const int ny = y + stepY[dir];
    if (view.isFree(nx, ny))
        return heroStepOnto(view, nx, ny, dir);
    HeroMove move = heroPush(view, x, y, dir, keys, doorKeys);
    move.attacks = view.hasEnemy(nx, ny);
    return move;
}

// The press in the room as it is now.
inline HeroMove chooseHeroMove(const Room& room, int x, int y, int dir, int keys,
                               const LockedDoorKeys& doorKeys = lockedDoorKeys) {
    return chooseHeroMove(LiveRoomView{room}, x, y, dir, keys, doorKeys);
}

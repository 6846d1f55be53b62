/*
 * Starts a game straight in one room and, when given a DungeonWatch, starts it afresh after the
 * dungeon file changes. RoomPlayScene::update polls the watch; restart reads and checks the new
 * text, puts it into use, and builds a second scene with the same room, cell and hero, left in
 * Game's pending. The watch and its findings pass from scene to scene, so they must outlive them.
 * chooseHero has to be called before start, which is where the hero is placed.
 */
#include "app/DungeonWatch.h"

#include "app/DungeonSource.h"
#include "app/Game.h"
#include "app/QuietAudio.h"
#include "checks/BroughtHero.h"
#include "data/ShownText.h"

#include <sys/stat.h>

#include <iostream>

namespace {

// Twice a second at 80 steps a second: an edit shows within a second of saving.
constexpr int stepsBetweenLooks = 40;

} // namespace

// look() reads path, so path must stay declared before last in the class: members are initialised
// in that order.
DungeonWatch::DungeonWatch(const std::string& watched) : path(watched), last(look()) {}

bool DungeonWatch::Stamp::operator!=(const Stamp& other) const {
    return exists != other.exists || size != other.size || seconds != other.seconds ||
           nanoseconds != other.nanoseconds || inode != other.inode;
}

DungeonWatch::Stamp DungeonWatch::look() const {
    Stamp stamp;
    struct stat status {};
    // A file that cannot be looked at gives the default stamp, whose exists is false, so it
    // differs from the stamp of a file that is there.
    if (stat(path.c_str(), &status) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<long long>(status.st_size);
    stamp.seconds = static_cast<long long>(status.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<long long>(status.st_mtim.tv_nsec);
    stamp.inode = static_cast<unsigned long long>(status.st_ino);
    return stamp;
}

bool DungeonWatch::changed() {
    const Stamp now = look();
    if (!(now != last))
        return false;
    // The stamp is kept even when the file is gone. Its return then differs from that empty stamp
    // and counts as a change, though the absence itself did not.
    last = now;
    // A file removed for a moment while an editor saves is no new version yet.
    return now.exists;
}

RoomPlayScene::RoomPlayScene(int roomIndex, bool cell, int column, int row, DungeonWatch* watched)
    : room(roomIndex), cellGiven(cell), x(column), y(row), watch(watched) {}

bool RoomPlayScene::start(std::string& reason) {
    if (!init()) {
        reason = initFailureMessage;
        return false;
    }
    Arrival arrival;
    // Checked before the intro is popped and the hero placed, so a refused room or cell changes
    // neither.
    if (!findArrival(playState.rooms, room, cellGiven, x, y, arrival, reason))
        return false;
    popState(); // the intro goes: the play is current
    if (heroChosen)
        placeHero();
    playState.showRoom(arrival.room, arrival.x, arrival.y, arrival.facing);
    return true;
}

void RoomPlayScene::chooseHero(int level, const std::vector<RoomObject>& items) {
    heroChosen = true;
    heroLevel = level;
    heroItems = items;
}

void RoomPlayScene::placeHero() {
    std::vector<int> route;
    HeroValues hero = startingHero();
    std::string how;
    // Level 0 stands for the hero a player would bring, and broughtHero fills route with the rooms
    // cleared on the way. Otherwise the starting hero is raised one level at a time, so that
    // levelUp applies its gains at each, and then takes the objects in the order given.
    if (heroLevel == 0) {
        hero = broughtHero(playState.rooms, room, &route);
        for (const int passed : route)
            how += (how.empty() ? "" : ", ") + std::to_string(passed);
        how = route.empty() ? "as every game starts" : "having cleared rooms " + how;
    } else {
        while (hero.level < heroLevel)
            levelUp(hero);
        for (const RoomObject& item : heroItems)
            takeObject(hero, item);
        how = "as asked";
    }
    playState.level = hero.level;
    playState.maxHp = hero.maxHp;
    playState.xpToLevel = hero.xpToLevel;
    playState.inventory = hero.inventory;
    playState.setHeroValues(hero.hp, hero.attack, hero.defence);
    std::string carried;
    for (const RoomObject& object : hero.inventory)
        carried += " " + std::to_string(object.type) + ":" + std::to_string(object.mod);
    std::cerr << "valdrune: room " << room << ": the hero starts " << how << ": level "
              << hero.level << ", hp " << hero.hp << "/" << hero.maxHp << ", attack " << hero.attack
              << ", defence " << hero.defence << ", inventory" << carried << std::endl;
}

void RoomPlayScene::update() {
    PlayScene::update();
    // A scene already requested in this step (Escape, the menu after death) goes first.
    if (!watch || ++stepsSinceLook < stepsBetweenLooks || Game::instance().pending)
        return;
    // Reset only when a look is made. If a pending scene held the look back, the count stays past
    // the limit and the next free step looks at once.
    stepsSinceLook = 0;
    if (watch->changed())
        restart();
}

void RoomPlayScene::draw(Canvas& window) {
    PlayScene::draw(window);
    if (watch && current == &playState)
        watch->findings.draw(window, playState.room);
}

void RoomPlayScene::restart() {
    // What is said here must reach standard error, which the sound's opening drops meanwhile.
    const std::lock_guard<std::mutex> say(standardErrorLock());
    // The new version is read into locals, so a refusal leaves the running game and the text in
    // use as they were.
    std::string text;
    std::vector<Room> rooms;
    std::string reason;
    Arrival arrival;
    bool good = DungeonSource::readFile(watch->path, text, rooms, reason);
    if (good && !findArrival(rooms, room, cellGiven, x, y, arrival, reason)) {
        reason =
            placedArrivalReason(watch->path, text, static_cast<int>(rooms.size()), room, reason);
        good = false;
    }
    if (!good) {
        std::cerr << shownText(reason) << " (the last good version goes on)" << std::endl;
        watch->findings.refused(watch->path, reason);
        return;
    }
    // This must come before next->start, because a new game plays the text in use. It also empties
    // the local text, which is why the findings below are made from DungeonSource::text().
    DungeonSource::useText(std::move(text));
    auto* next = new RoomPlayScene(room, cellGiven, x, y, watch);
    if (heroChosen)
        next->chooseHero(heroLevel, heroItems);
    if (!next->start(reason)) {
        std::cerr << "valdrune: " << shownText(reason) << std::endl;
        // The scene has not been handed to Game yet, so it is still ours to delete.
        delete next;
        return;
    }
    std::cerr << "valdrune: " << shownText(watch->path) << ": changed, the game starts again"
              << std::endl;
    watch->findings.check(watch->path, DungeonSource::text());
    // Replaces this scene once the step is over, as a requested scene does.
    Game::instance().pending = next;
}

#pragma once

#include "app/FindingsOverlay.h"
#include "app/RoomStart.h"
#include "screens/PlayScene.h"

#include <string>

// Notices when a file changes on disk, by its size, modification time and inode (an editor that
// saves by renaming a new file into place changes the inode), cheaply enough to ask twice a
// second.
class DungeonWatch {
  public:
    // Watches path from how it is now.
    explicit DungeonWatch(const std::string& path);
    // True once each time the file looks different from the last look.
    bool changed();

    const std::string path;
    // What the checker found in the last version read, or why the last save was refused.
    FindingsOverlay findings;

  private:
    struct Stamp {
        bool exists = false;
        long long size = 0;
        long long seconds = 0;
        long long nanoseconds = 0;
        unsigned long long inode = 0;
        bool operator!=(const Stamp& other) const;
    };
    Stamp look() const;

    Stamp last;
};

// A new game started straight in a room, past the menu and the intro, with the hero arriving as
// through a passage. With a watch it starts again from the file whenever the file changes; an
// edit the loader refuses is reported on standard error and the game goes on as it was.
class RoomPlayScene : public PlayScene {
  public:
    // The room and cell asked for, and the watch (may be null), which must outlive the scene.
    RoomPlayScene(int room, bool cellGiven, int x, int y, DungeonWatch* watch);

    // The play scene without its intro, the hero placed; false when the room or cell is refused,
    // with reason set.
    bool start(std::string& reason);
    // Start with a hero other than the one every game starts with: the one a player brings to
    // the room (level 0), or one of the level carrying the objects (beside the dagger).
    void chooseHero(int level, const std::vector<RoomObject>& items);
    void update() override;
    // The play, and over it what the checker found in the watched file.
    void draw(Canvas& window) override;

  private:
    // Reads the changed file; on success the next game plays it and replaces this one.
    void restart();
    // Gives the play the chosen hero; says on standard error what he brings.
    void placeHero();

    int room;
    bool cellGiven;
    int x;
    int y;
    DungeonWatch* watch;
    int stepsSinceLook = 0;
    bool heroChosen = false;
    int heroLevel = 0;
    std::vector<RoomObject> heroItems;
};

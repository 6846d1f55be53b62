#include "BenchRooms.h"

#include "BenchSupport.h"

#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/GridRules.h"
#include "play/Popup.h"

#include <SFML/Graphics/VertexArray.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>

std::vector<Room> shippedRooms() {
    DStream stream(benchDataBase);
    std::vector<Room> rooms;
    if (!loadRooms(stream, rooms) || rooms.empty()) {
        std::fprintf(stderr, "cannot load the shipped dungeon from %s\n", benchDataBase);
        std::exit(1);
    }
    return rooms;
}

std::size_t quadsOf(const Room& room) {
    sf::VertexArray roomLayer(sf::Quads);
    sf::VertexArray figureLayer(sf::Quads);
    room.build(roomLayer, figureLayer);
    return (roomLayer.getVertexCount() + figureLayer.getVertexCount()) / 4;
}

// The busiest room to draw: the most quads; among equals, the most enemies.
int busiestToDraw(const std::vector<Room>& rooms) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(rooms.size()); ++i) {
        const std::size_t quads = quadsOf(rooms[i]);
        const std::size_t bestQuads = quadsOf(rooms[best]);
        if (quads > bestQuads ||
            (quads == bestQuads && rooms[i].enemies.size() > rooms[best].enemies.size()))
            best = i;
    }
    return best;
}

// The busiest room to play: the most enemies; among equals, the most quads.
int busiestToPlay(const std::vector<Room>& rooms) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(rooms.size()); ++i) {
        const std::size_t enemies = rooms[i].enemies.size();
        const std::size_t bestEnemies = rooms[best].enemies.size();
        if (enemies > bestEnemies ||
            (enemies == bestEnemies && quadsOf(rooms[i]) > quadsOf(rooms[best])))
            best = i;
    }
    return best;
}

// A full inventory: eight objects, one of each kind that can be carried.
std::vector<RoomObject> fullInventory() {
    std::vector<RoomObject> inventory;
    for (int type : {6, 0, 1, 2, 3, 4, 5, 9})
        inventory.push_back({0, 0, type, 1});
    return inventory;
}

// The first floor cell of the room with nothing on it, as far from (fromX, fromY) as possible.
void freeCellFarFrom(const Room& room, int fromX, int fromY, int& x, int& y) {
    int bestDistance = -1;
    for (int row = 0; row < roomSize; ++row)
        for (int column = 0; column < roomSize; ++column) {
            const int distance = std::abs(column - fromX) + std::abs(row - fromY);
            if (isFreeCell(room, column, row) && room.objectAt[row * roomSize + column] < 0 &&
                distance > bestDistance) {
                bestDistance = distance;
                x = column;
                y = row;
            }
        }
}

PlayStart& busyStart() {
    static PlayStart start;
    return start;
}

// A play scene past its intro with the hero in the busiest room to play, far from its first
// enemy; built once, after the Game. busyStart() holds it as built.
PlayScene& busyScene() {
    static std::unique_ptr<PlayScene> scene;
    if (!scene) {
        scene.reset(newPlaySceneOrExit());
        PlayState& play = scene->playState;
        play.room = busiestToPlay(play.rooms);
        const Room& room = play.rooms[play.room];
        const Enemy* first = room.enemies.empty() ? nullptr : &room.enemies.front();
        int x = 0, y = 0;
        freeCellFarFrom(room, first ? first->x : 0, first ? first->y : 0, x, y);
        play.placeHero(x, y, play.dir);
        play.inventory = fullInventory();
        play.releaseInputLock();
        play.refreshStatus();
        play.redraw();
        busyStart().take(play);
    }
    return *scene;
}

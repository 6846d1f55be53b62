#pragma once

#include <SFML/Graphics/VertexArray.hpp>

#include <string>
#include <vector>

// Rooms are 7 x 7 grids; per-cell tables are indexed y * 7 + x.
constexpr int roomSize = 7;
constexpr int roomCells = roomSize * roomSize;

// Object types; armour and weapons come in kinds that share one inventory place each.
enum ObjectType : int {
    Key = 0,
    HealingPotion = 1,
    HarmfulPotion = 2,
    Armour = 3,
    OtherArmour = 4,
    DefenceBonus = 5,
    FirstWeapon = 6,
    LastWeapon = 8,
    StrengthBonus = 9,
    Goal = 10,
};

inline bool isArmourType(int type) {
    return type == Armour || type == OtherArmour;
}
inline bool isWeaponType(int type) {
    return type >= FirstWeapon && type <= LastWeapon;
}
inline bool isPotionType(int type) {
    return type == HealingPotion || type == HarmfulPotion;
}

// An object lying in a room or carried by the hero.
struct RoomObject {
    int x = 0;
    int y = 0;
    int type = 0;
    int mod = 0;
};

// A passage from the cell (x, y) over the room edge dir into another room.
struct RoomLink {
    int x = 0;
    int y = 0;
    int targetRoom = 0;
    int targetX = 0;
    int targetY = 0;
    int dir = 0;
    int type = 0;
};

struct Enemy {
    int x = 0;
    int y = 0;
    int type = 0;
    int dir = 0;
    int dropX = 0;
    int dropY = 0;
    int dropType = 0;
    int dropMod = 0;
    int hp = 0;
    int attack = 0;
    int defence = 0;
    int xp = 0;
    float moveTimer = 0.f;
    float attackTimer = 0.f;
};

// Start values of an enemy by its type; types outside 0..2 get zeros.
struct EnemyStats {
    int hp = 0;
    int attack = 0;
    int defence = 0;
    int xp = 0;

    static EnemyStats forType(int type);
};

class Room {
  public:
    // A 7 x 7 all-floor room with nothing in it and the hero fields unset.
    Room();
    // Copies rebuild objectAt from the objects and reset the hero fields.
    Room(const Room& other);
    Room& operator=(const Room& other);

    // Appends the object and makes objectAt name it for its cell.
    void addObject(const RoomObject& object);
    // Rebuilds objectAt from objects, after one was removed.
    void reindexObjects();

    // Appends the room's quads (frame, floor, walls, objects; figures and front edges) to the two
    // layers; does not clear them.
    void build(sf::VertexArray& roomLayer, sf::VertexArray& figureLayer) const;

    int w = 7;
    int h = 7;
    std::vector<unsigned char> tiles;
    std::vector<RoomLink> links;
    std::vector<RoomObject> objects;
    std::vector<int> objectAt;
    std::string message;
    std::vector<Enemy> enemies;
    int heroX = -1;
    int heroY = -1;
    int heroDir = -1;
};

#pragma once

#include <SFML/Graphics/VertexArray.hpp>

#include <string>
#include <vector>

// Rooms are 7 x 7 grids; per-cell tables are indexed y * 7 + x.
constexpr int roomSize = 7;
constexpr int roomCells = roomSize * roomSize;

// Object types; armour and weapons come in kinds that share one inventory place each.
namespace ObjectType {
enum Type : int {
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
} // namespace ObjectType
// The number of object types: the goal is the last.
constexpr int objectTypeCount = ObjectType::Goal + 1;

inline bool isArmourType(int type) {
    return type == ObjectType::Armour || type == ObjectType::OtherArmour;
}
inline bool isWeaponType(int type) {
    return type >= ObjectType::FirstWeapon && type <= ObjectType::LastWeapon;
}
inline bool isPotionType(int type) {
    return type == ObjectType::HealingPotion || type == ObjectType::HarmfulPotion;
}

// An object lying in a room or carried by the hero.
struct RoomObject {
    int x = 0; // its cell; carried objects keep where they lay
    int y = 0;
    int type = 0; // an ObjectType
    int mod = 0;  // what it adds: hit points, attack or defence, by type
};

// A passage from the cell (x, y) over the room edge dir into another room.
struct RoomLink {
    int x = 0; // the cell it leaves from
    int y = 0;
    int targetRoom = 0; // the room and cell the hero arrives on
    int targetX = 0;
    int targetY = 0;
    int dir = 0;  // the edge it leaves over, a Direction
    int type = 0; // a LinkType: how it is taken and drawn
};

// The drop type of an enemy that leaves nothing when it dies.
constexpr int noDrop = -1;

// A figure of a room that chases the hero; a dead one stays on its cell as a corpse.
struct Enemy {
    int x = 0; // its cell
    int y = 0;
    int type = 0;  // its kind, see enemyKinds; other types start dead and are never drawn
    int dir = 0;   // its facing, a Direction, or the dead facing
    int dropX = 0; // the cell its object was left on, set when it dies
    int dropY = 0;
    int dropType = 0; // the object it leaves when it dies (an ObjectType), or noDrop
    int dropMod = 0;
    int hp = 0; // 0 or less: dead
    int attack = 0;
    int defence = 0;
    int xp = 0;              // the experience its kill gives
    float moveTimer = 0.f;   // seconds since its last move or turn
    float attackTimer = 0.f; // seconds since its last attack
};

// Start values of an enemy by its type (see enemyKinds); other types get zeros.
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

    int w = 7; // the size the file gives; cells beyond 7 x 7 are never floor
    int h = 7;
    std::vector<unsigned char> tiles; // per cell: 1 floor, anything else no floor
    std::vector<RoomLink> links;      // in file order: the first one of a cell is the one taken
    std::vector<RoomObject> objects;  // lying in the room, in the order they came
    std::vector<int> objectAt; // per cell: the index in objects a pick-up takes, or -1 for none
    std::string message;       // shown under the play field while the hero is in the room
    std::vector<Enemy> enemies;
    int heroX = -1; // where and how the hero was last drawn in this room; -1 until it has been
    int heroY = -1;
    int heroDir = -1;
};

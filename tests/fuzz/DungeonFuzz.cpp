// The input is the text of dungeon.json, found in the data/ folder. When the loader takes it,
// every room is copied and built into vertex arrays with its objects as an inventory row, the
// way the play state draws it, and the records must hold what the drawing relies on.

#include "FuzzSupport.h"

#include "data/DStream.h"
#include "dungeon/DungeonFile.h"
#include "dungeon/Room.h"
#include "dungeon/RoomDrawing.h"

#include <SFML/Graphics/VertexArray.hpp>

#include <vector>

namespace {

void checkRoom(const Room& room, std::size_t roomCount) {
    FUZZ_CHECK(room.tiles.size() == roomCells && room.objectAt.size() == roomCells);
    FUZZ_CHECK(room.heroX == -1 && room.heroY == -1);
    for (int index : room.objectAt)
        FUZZ_CHECK(index >= -1 && index < static_cast<int>(room.objects.size()));
    const auto onGrid = [](int x, int y) {
        return x >= 0 && x < roomSize && y >= 0 && y < roomSize;
    };
    for (const RoomObject& object : room.objects)
        FUZZ_CHECK(onGrid(object.x, object.y));
    for (const RoomLink& link : room.links) {
        FUZZ_CHECK(onGrid(link.x, link.y) && onGrid(link.targetX, link.targetY));
        FUZZ_CHECK(link.targetRoom >= 0 && static_cast<std::size_t>(link.targetRoom) < roomCount);
    }
    for (const Enemy& enemy : room.enemies)
        FUZZ_CHECK(onGrid(enemy.x, enemy.y) && enemy.dir >= 0 && enemy.dir <= 3);
}

// Everything drawn lies near the 256 x 192 screen.
void checkLayer(const sf::VertexArray& layer) {
    FUZZ_CHECK(layer.getVertexCount() % 4 == 0);
    for (std::size_t i = 0; i < layer.getVertexCount(); ++i) {
        const sf::Vector2f& p = layer[i].position;
        FUZZ_CHECK(p.x >= -64 && p.x <= 320 && p.y >= -64 && p.y <= 256);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string base = fuzz::scratchFolder() + "/data";
    fuzz::writeFile(base + "/dungeon.json", data, size);
    DStream stream(base);
    std::vector<Room> rooms;
    if (!loadRooms(stream, rooms)) {
        FUZZ_CHECK(rooms.empty());
        return 0;
    }
    FUZZ_CHECK(!rooms.empty());
    for (Room room : rooms) {
        checkRoom(room, rooms.size());
        room.heroX = room.heroY = 3;
        room.heroDir = 1;
        sf::VertexArray roomLayer(sf::Quads);
        sf::VertexArray figureLayer(sf::Quads);
        room.build(roomLayer, figureLayer);
        std::vector<RoomObject> inventory(room.objects.begin(),
                                          room.objects.begin() +
                                              std::min<std::size_t>(room.objects.size(), 8));
        addInventoryRow(roomLayer, inventory);
        checkLayer(roomLayer);
        checkLayer(figureLayer);
    }
    return 0;
}

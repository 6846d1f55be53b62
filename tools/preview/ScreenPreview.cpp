#include "tools/preview/ScreenPreview.h"

#include "tools/art/Image.h"

#include "app/Game.h"
#include "checks/DungeonCheck.h"
#include "data/AssetLimits.h"
#include "data/AssetNames.h"
#include "data/InputFile.h"
#include "play/PlayState.h"
#include "screens/MenuScene.h"
#include "screens/PlayScene.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// One room that uses every piece: each link kind on both back edges, doors and open passages
// on both front edges, every object lying about, the three enemies, and corpses added later.
const char* const sampleDungeon = R"({"rooms": [{
  "w": 7, "h": 7,
  "message": "A sample room with every piece",
  "links": [
    {"x": 0, "y": 1, "dir": 3, "type": 0, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 0, "y": 2, "dir": 3, "type": 1, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 0, "y": 3, "dir": 3, "type": 2, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 0, "y": 4, "dir": 3, "type": 3, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 0, "y": 5, "dir": 3, "type": 4, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 2, "y": 0, "dir": 0, "type": 0, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 3, "y": 0, "dir": 0, "type": 1, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 4, "y": 0, "dir": 0, "type": 2, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 5, "y": 0, "dir": 0, "type": 3, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 6, "y": 0, "dir": 0, "type": 4, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 6, "y": 1, "dir": 2, "type": 0, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 6, "y": 3, "dir": 2, "type": 3, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 6, "y": 5, "dir": 2, "type": 4, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 1, "y": 6, "dir": 1, "type": 0, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 3, "y": 6, "dir": 1, "type": 3, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 5, "y": 6, "dir": 1, "type": 4, "target": {"room": 0, "x": 0, "y": 0}}],
  "objects": [
    {"x": 1, "y": 2, "type": 0}, {"x": 1, "y": 4, "type": 1}, {"x": 2, "y": 5, "type": 2},
    {"x": 3, "y": 1, "type": 3}, {"x": 4, "y": 1, "type": 4}, {"x": 5, "y": 2, "type": 5},
    {"x": 3, "y": 3, "type": 7}, {"x": 4, "y": 5, "type": 8}, {"x": 5, "y": 1, "type": 9},
    {"x": 6, "y": 6, "type": 10}],
  "enemies": [
    {"x": 2, "y": 2, "type": 0, "dir": 1}, {"x": 4, "y": 3, "type": 1, "dir": 3},
    {"x": 2, "y": 4, "type": 2, "dir": 2}, {"x": 5, "y": 4, "type": 1, "dir": 0},
    {"x": 3, "y": 5, "type": 0, "dir": 1}, {"x": 1, "y": 1, "type": 2, "dir": 0},
    {"x": 5, "y": 3, "type": 0, "dir": 3}, {"x": 3, "y": 2, "type": 1, "dir": 2}]
}, {
  "w": 6, "h": 5,
  "data": [1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1],
  "message": "A fight by the doors",
  "links": [
    {"x": 0, "y": 1, "dir": 3, "type": 4, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 2, "y": 0, "dir": 0, "type": 3, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 5, "y": 1, "dir": 2, "type": 3, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 5, "y": 3, "dir": 2, "type": 4, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 1, "y": 4, "dir": 1, "type": 4, "target": {"room": 0, "x": 0, "y": 0}},
    {"x": 4, "y": 4, "dir": 1, "type": 3, "target": {"room": 0, "x": 0, "y": 0}}],
  "objects": [{"x": 2, "y": 2, "type": 1}, {"x": 1, "y": 1, "type": 0}],
  "enemies": [
    {"x": 3, "y": 1, "type": 0, "dir": 1}, {"x": 4, "y": 2, "type": 0, "dir": 3},
    {"x": 2, "y": 3, "type": 1, "dir": 2}, {"x": 1, "y": 2, "type": 2, "dir": 2},
    {"x": 5, "y": 2, "type": 0, "dir": 2}]
}]})";

// The window's picture at this moment, before it is shown.
Image capture(sf::RenderWindow& window) {
    sf::Texture grab;
    sf::Vector2u size = window.getSize();
    // The texture gets the window's own size because update copies the whole window into it.
    grab.create(size.x, size.y);
    grab.update(window);
    sf::Image shot = grab.copyToImage();
    Image image(int(size.x), int(size.y));
    // The source holds four bytes per pixel, so pixel 2 starts at byte 8. Alpha is set to 255
    // instead of copied, which keeps the PNG opaque whatever alpha the window's surface holds.
    const sf::Uint8* p = shot.getPixelsPtr();
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Rgba{p[4 * i], p[4 * i + 1], p[4 * i + 2], 255};
    return image;
}

class Camera {
  public:
    Camera(Game& g, const std::string& f, std::vector<std::string>& w, std::string& e)
        : game(g), folder(f), written(w), error(e) {}

    bool shoot(Scene& scene, const std::string& name) {
        game.composeFrame(&scene);
        Image shot = capture(*game.window);
        game.window->display();
        std::string path = folder + "/" + name + ".png";
        if (!writePng(shot, path)) {
            error = path + ": cannot be written";
            return false;
        }
        written.push_back(path);
        return true;
    }

  private:
    Game& game;
    std::string folder;
    std::vector<std::string>& written;
    std::string& error;
};

// The sample room as it looks in the middle of a fight.
void stageFight(PlayState& play) {
    Room& room = play.rooms[0];
    // Two of the enemies lie dead: a slime and a skeleton.
    for (int index : {3, 4}) {
        room.enemies[index].hp = 0;
        room.enemies[index].dir = deadFacing;
    }
    play.inventory = {{0, 0, 6, 2}, {0, 0, 0, 0}, {0, 0, 1, 5},  {0, 0, 2, -3},
                      {0, 0, 4, 3}, {0, 0, 9, 1}, {0, 0, 10, 0}, {0, 0, 3, 1}};
    play.setHeroValues(7, 4, 3);
    play.redraw();
    play.popupAt(1, 0, "MISS!");
    play.popupAt(2, 2, "-4");
    play.popupAt(4, 4, "Level Up!");
    play.popupAt(1, 5, "+5");
}

// The second room: the hero between two slimes, with the fallen of every kind and a potion
// around him.
void stageDoorFight(PlayState& play) {
    Room& room = play.rooms[1];
    for (int index : {2, 3, 4}) {
        room.enemies[index].hp = 0;
        room.enemies[index].dir = deadFacing;
    }
    play.showRoom(1, 3, 2, 2);
    play.setHeroValues(5, play.attack, play.defence);
    play.popupAt(4, 2, "-2");
}

// The same room with the hero in the doorway toward x + 1, whose door is drawn over him.
void stageFrontDoor(PlayState& play) {
    // Stays in the room that stageDoorFight showed, so that must run first. Cell (5, 1) is in the
    // last column of the 6-wide room and holds the sample's link of type 3 with dir 2.
    play.showRoom(play.room, 5, 1, 2);
    play.popupAt(4, 2, "-4");
}

// The sample room just after the hero fell in the fight, the banner across it.
void stageDeath(PlayState& play) {
    play.clearPopups();
    play.placeHero(play.x, play.y, deadFacing);
    play.setHeroValues(0, play.attack, play.defence);
    play.redraw();
    play.showDeathBanner();
}

// The game reads everything from "<base>/<name>": a folder of the run's own, made fresh beside
// the previews, with a copy of each generated asset and the sample dungeon in place of the real
// one. Only what the run put there is removed: whatever else the preview folder holds, and the
// assets themselves, are never touched.
class SampleData {
  public:
    ~SampleData() {
        for (const std::string& file : made)
            ::unlink(file.c_str());
        if (!folder.empty())
            ::rmdir(folder.c_str());
    }

    bool prepare(const std::string& assets, const std::string& previews, std::string& error) {
        std::error_code failure;
        // A wrong assets folder is the usual mistake: say so before anything is made.
        if (!fs::is_directory(assets, failure)) {
            error =
                assets + ": " + (failure ? failure.message() : "not a folder of generated assets");
            return false;
        }
        fs::create_directories(previews, failure);
        std::string pattern = (fs::path(previews) / "preview-data-XXXXXX").string();
        if (!::mkdtemp(&pattern[0])) {
            error = previews + ": no folder can be made for the sample data";
            return false;
        }
        folder = pattern;
        for (const auto& entry : fs::directory_iterator(assets, failure)) {
            const std::string name = entry.path().filename().string();
            std::string bytes, reason;
            // Only what the game could load; a FIFO, a device or a folder among the assets is
            // passed over, and nothing is read past the game's cap for its name.
            if (name == asset::dungeon ||
                !readInputFile(entry.path().string(), std::size_t(entrySizeLimit(name)), bytes,
                               reason))
                continue;
            if (!add(name, bytes, error))
                return false;
        }
        if (failure) {
            error = assets + ": cannot be listed (" + failure.message() + ")";
            return false;
        }
        return add(asset::dungeon, sampleDungeon, error);
    }

    const std::string& path() const { return folder; }

  private:
    // Made exclusively in the run's own folder, so nothing that was there is taken over.
    bool add(const std::string& name, const std::string& bytes, std::string& error) {
        const std::string file = folder + "/" + name;
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            error = file + ": cannot be made (" + std::strerror(errno) + ")";
            return false;
        }
        made.push_back(file);
        const bool written =
            ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (::close(descriptor) != 0 || !written) {
            error = file + ": cannot be written";
            return false;
        }
        return true;
    }

    std::string folder;
    std::vector<std::string> made;
};

// The main menu, then the credits over it.
bool shootMenu(Game& game, Camera& camera) {
    auto* menu = dynamic_cast<MenuScene*>(game.current);
    if (!menu || !camera.shoot(*menu, "screen-menu"))
        return false;
    menu->pushState(&menu->creditsState);
    if (!camera.shoot(*menu, "screen-credits"))
        return false;
    menu->popState();
    return true;
}

// The intro, the sample rooms in a fight, after a death and by the doors, then the ending.
bool shootPlay(Camera& camera, std::string& error) {
    PlayScene play;
    if (!play.init()) {
        error = "the play scene could not start on the sample dungeon";
        return false;
    }
    if (!camera.shoot(play, "screen-intro"))
        return false;
    play.popState();
    PlayState& state = play.playState;
    stageFight(state);
    if (!camera.shoot(play, "screen-room"))
        return false;
    stageDeath(state);
    if (!camera.shoot(play, "screen-room-dead"))
        return false;

    state.hideDeathBanner();
    stageDoorFight(state);
    if (!camera.shoot(play, "screen-fight"))
        return false;
    stageFrontDoor(state);
    if (!camera.shoot(play, "screen-fight-door"))
        return false;

    play.setState(&play.endState);
    return camera.shoot(play, "screen-ending");
}

} // namespace

bool writeScreenPreviews(const std::string& assets, const std::string& folder,
                         std::vector<std::string>& written, std::string& error) {
    SampleData data;
    if (!data.prepare(assets, folder, error))
        return false;
    Game& game = Game::instance();
    game.stream.setBaseName(data.path());
    if (!game.init()) {
        error = "the game could not start on the assets in " + assets;
        return false;
    }
    Camera camera(game, folder, written, error);
    const bool shot = shootMenu(game, camera) && shootPlay(camera, error);
    // The stream lets go of the sample files before they are removed.
    game.stream.setBaseName(assets);
    return shot;
}

bool writeRoomPreviews(const std::string& assets, const std::string& folder,
                       const std::vector<int>& rooms, std::vector<std::string>& written,
                       std::string& error) {
    Game& game = Game::instance();
    game.stream.setBaseName(assets);
    if (!game.init()) {
        error = "the game could not start on the assets in " + assets;
        return false;
    }
    Camera camera(game, folder, written, error);
    PlayScene play;
    if (!play.init()) {
        error = "the play scene could not start on the dungeon in " + assets;
        return false;
    }
    play.popState();
    PlayState& state = play.playState;
    for (int index : rooms) {
        if (index < 0 || index >= int(state.rooms.size())) {
            error = "no room " + std::to_string(index) + " in the dungeon";
            return false;
        }
        // The hero where he first comes in, so the room looks as a player meets it.
        const std::vector<Arrival> arrivals = arrivalsInto(state.rooms, index);
        const Arrival at = arrivals.empty() ? Arrival{} : arrivals.front();
        state.showRoom(index, at.x, at.y, at.dir);
        const std::string name = "room-" + std::to_string(index);
        if (!camera.shoot(play, name))
            return false;
        // A fight's floating texts over the hero and every enemy, to judge them over this room.
        state.popupAt(at.x, at.y, "Level Up!");
        for (const Enemy& enemy : state.rooms[std::size_t(index)].enemies)
            state.popupAt(enemy.x, enemy.y, "-3");
        if (!camera.shoot(play, name + "-popups"))
            return false;
        state.clearPopups();
        state.paused = true;
        state.showPauseBanner();
        const bool shot = camera.shoot(play, name + "-paused");
        state.paused = false;
        if (!shot)
            return false;
    }
    return true;
}

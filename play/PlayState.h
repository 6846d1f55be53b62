#pragma once

#include "app/State.h"
#include "dungeon/HeroRules.h"
#include "play/Popup.h"
#include "ui/PictureTexture.h"

#include <SFML/Graphics.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

class BMPText;
class Controls;
class PlayScene;
class EnemyOccupancy;

// The dungeon play: the rooms, the hero, the inventory and every text over the play field.
class PlayState : public State {
  public:
    PlayState();
    ~PlayState() override;
    PlayState(const PlayState&) = delete;
    PlayState& operator=(const PlayState&) = delete;

    // Loads the sprite sheet and the dungeon and places the hero in room 0; false on failure.
    bool init(PlayScene* owner);
    // One fixed step of the turn loop.
    void update() override;
    // Draws both layers with the sprite sheet, then the status, message, popup and death texts.
    void draw(Canvas& window) override;
    // Becoming current: the keys that led here must be let go before they act, pause included.
    void enter() override;
    // Nothing to put away: the play keeps everything for when it is current again.
    void leave() override;

    // Rebuilds both layers from the current room and the inventory.
    void redraw();
    // Rebuilds the three status texts from hp, maxHp, attack and defence.
    void refreshStatus();
    // A new floating text over the cell (column, row).
    void popupAt(int column, int row, const std::string& text,
                 PopupKind kind = PopupKind::EnemyHurt);
    // With impact on, the figure on (column, row) is drawn light for a few steps.
    void flashAt(int column, int row);
    // Moves the hero through a link, or pushes back an enemy standing on its target; true when the
    // hero moved.
    bool takeLink(const RoomLink& link);
    // The keys carried.
    int keysCarried() const;
    // Copies the hero's cell and facing into the current room.
    void storeHero();
    // Puts the hero on (column, row) of the current room facing dir, stored into the room; shows
    // nothing anew until redraw.
    void placeHero(int column, int row, int facing);
    // Sets the hero's hit points, attack and defence, and the status texts with them.
    void setHeroValues(int hitPoints, int attackValue, int defenceValue);
    // Lets the next held control act at once, as if every key had been let go since the last.
    void releaseInputLock();
    // Shows room index with the hero on (column, row) facing dir, as just come in: the room's
    // message is made anew, the popups go, and both layers are rebuilt.
    void showRoom(int index, int column, int row, int facing);
    // Deletes every popup with its text.
    void clearPopups();
    // Shows the death banner over the play field (made once); hideDeathBanner takes it away.
    void showDeathBanner();
    void hideDeathBanner();
    // A press of the pause control stops or resumes the play; true while it is stopped, when the
    // step does nothing but let Escape return to the menu.
    bool updatePause();
    // Makes the pause banner and its backing panel (once).
    void showPauseBanner();

    PictureTexture sprites;
    // The sheet in white, made with impact on; made only where the game draws, as a texture
    // needs a display.
    std::unique_ptr<sf::Texture> flashSprites;
    sf::VertexArray roomLayer;
    sf::VertexArray figureLayer;
    int room = 0;
    std::vector<Room> rooms;
    int dir = startFacing;
    int x = startX;
    int y = startY;
    int maxHp = heroStartHp;
    int hp = heroStartHp;
    int attack = heroStartAttack;
    int defence = heroStartDefence;
    int xpToLevel = heroStartXpToLevel;
    std::array<BMPText*, 3> statusTexts{};
    BMPText* messageText = nullptr;
    std::vector<Popup*> popups;
    std::vector<RoomObject> inventory;
    BMPText* deadText = nullptr;
    bool inputLock = true;
    float deadTimer = 0.f;
    float attackTimer = 0.f;
    int level = 1; // one more per level-up
    bool paused = false;
    bool pauseHeld = true; // a press only counts once the control was seen released
    BMPText* pausedText = nullptr;
    sf::RectangleShape pausedBacking; // the panel behind pausedText
    // A struck figure's flash: its cell and the steps it still shows.
    struct Flash {
        int x;
        int y;
        int stepsLeft;
    };
    std::vector<Flash> flashes;
    // With held walking: the lock was set by a walk, the steps a direction has been held since,
    // and the repeats made since the controls were last let go.
    bool walkLocked = false;
    int heldSteps = 0;
    int walkRepeats = 0;
    // The keys the locked doors ask for: the game's rule, which a test may swap for another to see
    // the checker and the bot follow it.
    LockedDoorKeys doorKeys = lockedDoorKeys;

  private:
    // Escape while the controls are enabled: back to a new menu; true when it was pressed.
    bool leaveOnEscape(Controls& controls);
    // Clears the input lock once nothing is held and advances the attack timer; false while the
    // lock holds, when nothing else happens in the step.
    bool updateInputLock(Controls& controls);
    // With held walking, lifts a walk's lock once a direction has been held long enough and the
    // step it makes is a free one.
    void repeatHeldWalk(Controls& controls);
    // With held walking, a walk's lock holds while a direction stays held.
    bool walkingOn(Controls& controls) const;
    // Walks or pushes as the held directions say; changed redraws when nothing else does.
    void moveAsHeld(Controls& controls, bool changed);
    // The step (dx, dy) the held directions make; true when the way is blocked.
    bool heldStep(Controls& controls, int& dx, int& dy) const;
    // Makes flashSprites from the sheet.
    void makeFlashSprites();
    // Draws the flashing figures again in white over themselves.
    void drawFlashes(Canvas& window, sf::RenderStates states);
    // One step of each alive popup; ended ones are deleted, the others keep their order.
    void updatePopups();
    // The death banner, the Dead sound once, and after the wait a new menu.
    void updateDeath();
    // A blocked push: turn, maybe attack, and take a passage pushed against.
    void push(int dx, int dy, bool changed);
    // A step onto a free cell: walk-on passages, the Move sound and pick-ups.
    void walk(int dx, int dy);
    // Takes the first link on the hero's cell that lies on the edge the hero faces.
    void pushThroughLink();

    // Every enemy of the current room in list order; changed is set when one moved or turned.
    void enemiesTakeTurns(bool& changed);
    // One enemy's turn: turn, move towards the hero or attack it; changed is set on a move or turn.
    // The occupancy counts the room's living enemies and follows the move.
    void enemyTurn(Enemy& enemy, EnemyOccupancy& occupancy, bool& changed);
    // The enemy's blow at the hero, who stands (dx, dy) from it: a roll to miss, else damage, a
    // popup and a sound; a blow that kills leaves the death to the next step.
    void enemyAttack(Enemy& enemy, int dx, int dy);
    // The hero's blow at the enemy: a roll to miss, else damage and, on a kill, its object and
    // experience.
    void heroAttack(Enemy& enemy);
    // Leaves the killed enemy's object on its cell.
    void dropObject(Enemy& enemy);
    // Counts the kill's experience; at most one level per kill.
    void gainExperience(int xp);

    // Takes the object on the hero's cell; false when it was the goal (the step ends at once).
    bool pickUp();
    // Takes a weapon in place of the held one; with none held its attack counts, uncarried.
    void takeWeapon(const RoomObject& weapon);
    // Drinks the first potion carried; false when there is none.
    bool drinkPotion();
    // Uses up the first count keys carried.
    void useKeys(int count);
};

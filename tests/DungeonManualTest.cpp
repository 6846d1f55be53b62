// The dungeon file's manual page and the README's designer figures are held to the game's own
// tables: every figure of their tables is computed again from the rules here, and a row that
// disagrees is named by its file and line.

#include "checks/DungeonCheck.h"
#include "checks/StrictDocumentCheck.h"
#include "dungeon/DungeonLimits.h"
#include "dungeon/EnemyKinds.h"
#include "dungeon/GridRules.h"
#include "dungeon/HeroRules.h"
#include "dungeon/RoomDrawing.h"
#include "ui/BMPFont.h"
#include "ui/ScreenLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the tables of the manual page and the README and compares their cells, as text, with
// strings built from the game's constants and rule functions. Both formats are parsed into the
// same rows, grouped by the name in the marker above each table, so the same checks can serve
// either document. Each document is parsed once, on first use, and the tests share the result. In
// several tables a row's position is itself the type, level or direction it describes, so row
// order matters. Most mismatches are non-fatal, so one run can report several rows.
struct TableRow {
    std::string file; // for messages: the file and the line the row stands on
    int line = 0;
    std::vector<std::string> cells;
};
using Table = std::vector<TableRow>;
using Tables = std::map<std::string, Table>;

// Both paths are relative to the source tree, and the page is read as its .in file.
const std::string manPage = "packaging/man/valdrune-dungeon.5.in";
const std::string readme = "README.md";

// The line at index i is line i + 1 of the file, which is where the row numbers in messages come
// from. A file that cannot be opened gives no lines and no failure here; it shows up later as a
// missing table or a missing example.
std::vector<std::string> linesOf(const std::string& relative) {
    std::ifstream in(std::string(VALDRUNE_SOURCE_DIR) + "/" + relative);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Strips spaces only, so tabs stay.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    // A character other than a space was found above, so the search from the end finds one too.
    // For "  ab " the ends are 2 and 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Two separators in a row give an empty cell, but nothing after a final separator counts as one:
// "|a|b|" gives "", "a" and "b". The Markdown reader relies on this for the closing bar.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(trimmed(part));
    return parts;
}

// The roff escapes the page's cells use, as a reader sees them.
std::string unescaped(std::string text) {
    // The escape for a backslash comes last, because the backslash it yields could otherwise join
    // the next character into a new escape: \e- must end as \- and not as a bare hyphen.
    for (const auto& [escape, plain] : std::vector<std::pair<std::string, std::string>>{
             {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\e", "\\"}}) {
        // The search goes on behind the inserted text, so a replacement is not read again: \ee
        // becomes \e, where searching from the same spot would shorten it once more.
        for (std::size_t at = text.find(escape); at != std::string::npos;
             at = text.find(escape, at + plain.size()))
            text.replace(at, escape.size(), plain);
    }
    return text;
}

// The tbl tables of the page: each follows a `.\" table: NAME` line. Its options and format lines
// and its rules are skipped, and its first row, the header, dropped.
Tables manTables(const std::string& relative) {
    const std::vector<std::string> lines = linesOf(relative);
    Tables tables;
    std::string name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string marker = ".\\\" table: ";
        if (lines[i].rfind(marker, 0) == 0)
            name = lines[i].substr(marker.size());
        // A table without a marker above it is passed over, so it is not held to the code.
        if (lines[i] != ".TS" || name.empty())
            continue;
        // Two tables under the same name are joined into one, in page order.
        Table& table = tables[name];
        bool layout = true; // the options line, then format lines up to one ending in '.'
        bool header = true;
        // Moves the outer loop's index along, so the outer loop goes on after .TE and the body of
        // a table is not searched for markers.
        for (++i; i < lines.size() && lines[i] != ".TE"; ++i) {
            const std::string& line = lines[i];
            if (layout) {
                // The empty test comes first because back() needs at least one character. The line
                // ending in '.' is itself still layout; rows begin on the next one.
                layout = line.empty() || line.back() != '.';
                continue;
            }
            if (line == "_")
                continue;
            // The index counts from 0 and an editor's lines from 1, hence the added 1.
            if (!header)
                table.push_back({relative, int(i) + 1, split(unescaped(line), '\t')});
            // Reached only by lines that are neither layout nor a rule, so a rule above the header
            // does not use up the header's place.
            header = false;
        }
        // A marker names one table only; without this the next unmarked table would be added to
        // this one.
        name.clear();
    }
    return tables;
}

// The Markdown tables of the README: each follows a `<!-- table: NAME -->` line; the header and
// its rule are dropped.
Tables markdownTables(const std::string& relative) {
    const std::vector<std::string> lines = linesOf(relative);
    Tables tables;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string marker = "<!-- table: ";
        if (lines[i].rfind(marker, 0) != 0)
            continue;
        // For "<!-- table: hero -->" the marker is 12 characters long and " -->" starts at 16,
        // which leaves the 4 characters of "hero".
        const std::string name =
            lines[i].substr(marker.size(), lines[i].find(" -->") - marker.size());
        Table& table = tables[name];
        // The table has to start on the line right after the marker: with the marker at i, the
        // header is i + 1, the rule i + 2 and the first row of figures i + 3. The first line
        // without a leading bar ends it.
        std::size_t row = i + 1;
        for (; row < lines.size() && lines[row].rfind("|", 0) == 0; ++row) {
            if (row < i + 3)
                continue; // the header and the |---| rule
            std::vector<std::string> cells = split(lines[row], '|');
            // The row starts with a bar, so there is a first part to remove, and column 0 then
            // means the same as in the manual page's tables.
            cells.erase(cells.begin()); // before the first bar
            table.push_back({relative, int(row) + 1, cells});
        }
        i = row;
    }
    return tables;
}

std::string where(const TableRow& row) {
    return row.file + ":" + std::to_string(row.line) + ": ";
}

// Expects the row's cell to read as the code's figure.
void expectCell(const TableRow& row, std::size_t column, const std::string& code,
                const std::string& what) {
    // A row that is too short is reported as a mismatch instead of being read past its end.
    const std::string written = column < row.cells.size() ? row.cells[column] : "(no cell)";
    EXPECT_EQ(written, code) << where(row) << what << " reads \"" << written
                             << "\" where the code says \"" << code << "\"";
}

// The shortest usual form, without trailing zeros: 0.50 reads "0.5" and 2.0 reads "2". The
// documents must write their figures the same way.
std::string figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// "a..b", or "a" when both ends are the same.
std::string span(long long least, long long most) {
    return least == most ? std::to_string(least)
                         : std::to_string(least) + ".." + std::to_string(most);
}

// The failure does not stop the caller, so loops that index the code's tables must keep their own
// bounds.
void expectRowCount(const Table& table, const std::string& file, std::size_t count,
                    const std::string& what) {
    EXPECT_EQ(table.size(), count) << file << ": the " << what << " table has " << table.size()
                                   << " rows where the code has " << count;
}

// A table of named figures: every row's name must be one of the code's, and with complete, every
// one of the code's must have its row.
void expectNamedFigures(const Table& table, const std::string& file,
                        const std::map<std::string, std::string>& code, bool complete,
                        const std::string& what) {
    // Names already met, used both to catch a second row for a name and, at the end, to find names
    // without a row.
    std::set<std::string> seen;
    for (const TableRow& row : table) {
        const auto figure = code.find(row.cells.at(0));
        if (figure == code.end()) {
            ADD_FAILURE() << where(row) << "the " << what << " table names \"" << row.cells[0]
                          << "\", which the code has no figure for";
            continue;
        }
        EXPECT_TRUE(seen.insert(figure->first).second) << where(row) << figure->first << " twice";
        expectCell(row, 1, figure->second, figure->first);
    }
    // A document checked without complete may list a selection, but what it lists must still be
    // right.
    if (!complete)
        return;
    for (const auto& [name, value] : code) {
        EXPECT_TRUE(seen.count(name))
            << file << ": the " << what << " table lacks \"" << name << "\" (" << value << ")";
    }
}

// The row's position is the enemy type. The last two columns come from constants shared by all
// kinds, so every row must show the same two delays.
void checkEnemyKinds(const Table& table, const std::string& file) {
    expectRowCount(table, file, enemyKindCount, "enemy kinds");
    for (std::size_t i = 0; i < table.size() && i < std::size(enemyKinds); ++i) {
        const EnemyKind& kind = enemyKinds[i];
        const TableRow& row = table[i];
        const std::string name = kind.name;
        expectCell(row, 0, std::to_string(i), "the type of " + name);
        expectCell(row, 1, name, "the kind of type " + std::to_string(i));
        expectCell(row, 2, std::to_string(kind.stats.hp), name + "'s hit points");
        expectCell(row, 3, std::to_string(kind.stats.attack), name + "'s attack");
        expectCell(row, 4, std::to_string(kind.stats.defence), name + "'s defence");
        expectCell(row, 5, std::to_string(kind.stats.xp), name + "'s experience");
        expectCell(row, 6, figure(enemyMoveDelay), name + "'s seconds between moves");
        expectCell(row, 7, figure(enemyAttackDelay), name + "'s seconds between strikes");
    }
}

// The keys are the exact words of a row's first cell. A figure added here also needs a row in the
// manual page, whose hero table is checked as complete; the README may leave it out.
std::map<std::string, std::string> heroFigures() {
    return {
        {"room", std::to_string(startRoom)},
        {"cell", std::to_string(startX) + ", " + std::to_string(startY)},
        {"facing", std::to_string(startFacing)},
        {"hit points", std::to_string(heroStartHp)},
        {"attack", std::to_string(heroStartAttack)},
        {"defence", std::to_string(heroStartDefence)},
        {"experience to the first level", std::to_string(heroStartXpToLevel)},
        {"weapon", "type " + std::to_string(heroStartWeapon.type) + ", mod " +
                       std::to_string(heroStartWeapon.mod)},
        {"inventory slots", std::to_string(inventorySlots)},
        {"seconds between strikes", figure(heroAttackDelay)},
        {"keys a locked door needs", std::to_string(lockedDoorKeys.needed)},
        {"keys a locked door uses", std::to_string(lockedDoorKeys.usedUp)},
    };
}

// The levels reached without pick-ups, by total experience: the least and the most a hero can
// have, from the lowest and the highest hit point draws (a higher maximum only raises later
// thresholds and gains, so the two ends never cross).
void checkLevels(const Table& table, const std::string& file) {
    // A single row would show only the starting values and leave the level-up step untested.
    EXPECT_GE(table.size(), 2u) << file << ": the levels table needs at least two levels";
    long long leastHp = heroStartHp, mostHp = heroStartHp;
    long long leastXp = 0, mostXp = 0;
    long long leastNext = heroStartXpToLevel, mostNext = heroStartXpToLevel;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TableRow& row = table[i];
        const std::string level = "level " + std::to_string(i + 1);
        expectCell(row, 0, std::to_string(i + 1), "the level of row " + std::to_string(i + 1));
        expectCell(row, 1, span(leastXp, mostXp), level + "'s total experience");
        expectCell(row, 2, span(leastHp, mostHp), level + "'s hit points");
        expectCell(row, 3, std::to_string(heroStartAttack + int(i) * levelUpStatGain),
                   level + "'s attack");
        expectCell(row, 4, std::to_string(heroStartDefence + int(i) * levelUpStatGain),
                   level + "'s defence");
        // The thresholds are added before they are worked out anew below: the total at a level is
        // the sum of the thresholds of the levels before it.
        leastXp += leastNext;
        mostXp += mostNext;
        // A roll taken modulo d reaches at most d - 1, so a spread of 5 adds up to 4 points, and a
        // spread of 0 counts as 1 and adds none.
        const auto highestDraw = [](long long hp) {
            return std::max(levelUpHpSpread(int(hp)), 1) - 1; // the roll's divisor is at least 1
        };
        leastHp += levelUpHpBase(int(leastHp));
        // Both terms use the maximum from before this level, since the right side is worked out
        // before the sum is stored.
        mostHp += levelUpHpBase(int(mostHp)) + highestDraw(mostHp);
        // Depends on the new hit points, so it has to follow the two additions above.
        leastNext = levelUpXpPerHp * leastHp;
        mostNext = levelUpXpPerHp * mostHp;
    }
}

// The two values of a combatant that the damage figures are computed from.
struct Fighter {
    int attack;
    int defence;
};

// The names are what the first two columns of the blows table must contain, so the hero and the
// kinds share one set of names.
std::map<std::string, Fighter> fighters() {
    std::map<std::string, Fighter> byName{{"hero", {heroStartAttack, heroStartDefence}}};
    for (const EnemyKind& kind : enemyKinds)
        byName[kind.name] = {kind.stats.attack, kind.stats.defence};
    return byName;
}

// Every kind against the hero and the hero against every kind, with the damage of a blow that
// lands: below 1 is a miss.
void checkBlows(const Table& table, const std::string& file) {
    // With n kinds there are n blows by the hero and n against the hero. This count, the refusal
    // of other pairings below and the test for repeats at the end together show that no blow is
    // left out.
    expectRowCount(table, file, 2 * enemyKindCount, "blows");
    const std::map<std::string, Fighter> known = fighters();
    std::set<std::pair<std::string, std::string>> pairs;
    for (const TableRow& row : table) {
        const auto attacker = known.find(row.cells.at(0));
        const auto defender = known.find(row.cells.at(1));
        // The two comparisons are equal when both sides are the hero or neither is, so this also
        // refuses hero against hero and kind against kind.
        if (attacker == known.end() || defender == known.end() ||
            (attacker->first == "hero") == (defender->first == "hero")) {
            ADD_FAILURE() << where(row) << "no blow of the hero and a kind: " << row.cells[0]
                          << " against " << row.cells[1];
            continue;
        }
        pairs.insert({attacker->first, defender->first});
        const int attack = attacker->second.attack, defence = defender->second.defence;
        const std::string blow = attacker->first + " on " + defender->first;
        expectCell(row, 2, std::to_string(attack), blow + ": the attack");
        expectCell(row, 3, std::to_string(defence), blow + ": the defence");
        // Damage below 1 is a miss, so the low end of a landing blow is raised to 1: a lowest
        // result of -2 and a worst of 3 read "1..3", while a worst of 0 reads "none".
        const long long least = std::max(blowDamage(0, attack, defence), 1LL);
        const long long most = worstDamage(attack, defence);
        expectCell(row, 4, most < 1 ? "none" : span(least, most), blow + ": the damage");
    }
    EXPECT_EQ(pairs.size(), table.size()) << file << ": a blow is listed twice";
}

// The table of that name in the file's tables; a failure when it has none.
const Table& tableOf(const Tables& tables, const std::string& file, const std::string& name) {
    // Static because a reference to it is returned. Callers go on with an empty table after the
    // failure is recorded.
    static const Table none;
    const auto found = tables.find(name);
    if (found != tables.end())
        return found->second;
    ADD_FAILURE() << file << " has no table \"" << name << "\"";
    return none;
}

// The tables are parsed on the first call and then left unchanged, so references and pointers to
// their rows stay valid across tests.
const Table& pageTable(const std::string& name) {
    static const Tables tables = manTables(manPage);
    return tableOf(tables, manPage, name);
}

const Table& readmeTable(const std::string& name) {
    static const Tables tables = markdownTables(readme);
    return tableOf(tables, readme, name);
}

} // namespace

TEST(DungeonManual, EnemyKindsAreTheCodes) {
    checkEnemyKinds(pageTable("enemies"), manPage);
    checkEnemyKinds(readmeTable("enemies"), readme);
}

TEST(DungeonManual, HeroStartIsTheCodes) {
    expectNamedFigures(pageTable("hero"), manPage, heroFigures(), true, "hero");
    expectNamedFigures(readmeTable("hero"), readme, heroFigures(), false, "hero");
}

TEST(DungeonManual, LevelsFollowTheLevelUpRule) {
    checkLevels(pageTable("levels"), manPage);
    checkLevels(readmeTable("levels"), readme);
}

TEST(DungeonManual, BlowsFollowTheDamageRoll) {
    checkBlows(pageTable("blows"), manPage);
}

TEST(DungeonManual, ObjectTypesAreTheCodes) {
    const Table& table = pageTable("objects");
    // Types count from 0 and Goal is taken as the highest, so the number of rows is one more than
    // its value.
    expectRowCount(table, manPage, ObjectType::Goal + 1, "object types");
    // Words of a row's object and mod columns, and the types they belong to.
    struct Word {
        std::size_t column;
        const char* text;
        std::function<bool(int)> is;
    };
    const auto isBonus = [](int type) {
        return type == ObjectType::DefenceBonus || type == ObjectType::StrengthBonus;
    };
    const auto usesMod = [](int type) {
        return isArmourType(type) || isWeaponType(type) || isPotionType(type);
    };
    // Each word is tested both ways: it must appear where its rule holds and must not appear
    // elsewhere. One type can match several: a strength bonus needs "bonus" and "attack and
    // defence", while a defence bonus needs "bonus" and must not say the other.
    const std::vector<Word> words = {
        {1, "key", [](int type) { return type == ObjectType::Key; }},
        {1, "healing", [](int type) { return type == ObjectType::HealingPotion; }},
        {1, "harmful", [](int type) { return type == ObjectType::HarmfulPotion; }},
        {1, "potion", isPotionType},
        {1, "armour", isArmourType},
        {1, "weapon", isWeaponType},
        {1, "bonus", isBonus},
        {1, "attack and defence", [](int type) { return type == ObjectType::StrengthBonus; }},
        {1, "goal", [](int type) { return type == ObjectType::Goal; }},
        {2, "hit points", isPotionType},
        {2, "not used", [&](int type) { return !usesMod(type); }},
    };
    for (std::size_t type = 0; type < table.size(); ++type) {
        const TableRow& row = table[type];
        const int t = int(type);
        expectCell(row, 0, std::to_string(type), "the type of row " + std::to_string(type + 1));
        for (const Word& word : words) {
            const bool says = row.cells.at(word.column).find(word.text) != std::string::npos;
            EXPECT_EQ(says, word.is(t))
                << where(row) << "type " << t << (word.is(t) ? " lacks \"" : " says \"")
                << word.text << "\", which the code's object types "
                << (word.is(t) ? "give it" : "do not");
        }
        if (isArmourType(t))
            expectCell(row, 2, "defence", "what an armour's mod adds to");
        if (isWeaponType(t))
            expectCell(row, 2, "attack", "what a weapon's mod adds to");
    }
}

TEST(DungeonManual, LinkTypesAreTheCodes) {
    const Table& table = pageTable("links");
    expectRowCount(table, manPage, LockedDoor + 1, "link types");
    for (std::size_t type = 0; type < table.size(); ++type) {
        const TableRow& row = table[type];
        const int t = int(type);
        const std::string name = "link type " + std::to_string(t);
        expectCell(row, 0, std::to_string(t), "the type of row " + std::to_string(type + 1));
        const std::string taken = t == WalkOn       ? "step onto"
                                  : t == LockedDoor ? "push, a key"
                                                    : "push";
        expectCell(row, 2, taken, name + ": how it is taken");
        // A sample link toward one edge decides the cell. If arrivalFacing returns the link's own
        // direction the hero arrives "as pushed", otherwise turned "into the room"; the second
        // argument is false only for WalkOn.
        RoomLink link;
        link.type = t;
        link.dir = TowardYMinus;
        const bool turns = arrivalFacing(link, t != WalkOn) != link.dir;
        expectCell(row, 3, turns ? "into the room" : "as pushed", name + ": the arrival facing");
        // Directions in rising order with a space between them: edges 0 and 3 read "0 3".
        std::string shown;
        for (int dir = 0; dir < directionCount; ++dir)
            if (edgeShowsLink(dir, t)) // stairs that only drop the floor show as a hole
                shown += (shown.empty() ? "" : " ") + std::to_string(dir);
        expectCell(row, 4, shown, name + ": the edges it is drawn over");
    }
}

TEST(DungeonManual, DirectionsAreTheCodes) {
    const Table& table = pageTable("directions");
    expectRowCount(table, manPage, directionCount, "directions");
    for (std::size_t dir = 0; dir < table.size(); ++dir) {
        const TableRow& row = table[dir];
        const int d = int(dir);
        expectCell(row, 0, std::to_string(d), "the dir of row " + std::to_string(dir + 1));
        // Takes each direction to move along one axis, so a step of -1, 0 reads "x - 1" in column
        // 1 and "-1, 0" in column 3. Column 2 is not compared.
        const bool alongX = stepX[d] != 0;
        const int step = alongX ? stepX[d] : stepY[d];
        const std::string toward = std::string(alongX ? "x" : "y") + (step > 0 ? " + 1" : " - 1");
        expectCell(row, 1, toward, "the edge of dir " + std::to_string(d));
        expectCell(row, 3, std::to_string(stepX[d]) + ", " + std::to_string(stepY[d]),
                   "the step of dir " + std::to_string(d));
    }
}

TEST(DungeonManual, FontCharactersAreTheFonts) {
    const Table& table = pageTable("font");
    // The characters of the rows so far. Each row must go on in the font's order exactly where the
    // one before it stopped.
    std::string listed;
    for (const TableRow& row : table) {
        // Cells are trimmed and their spaces are mere separators, so the space character has to be
        // written as a word. Other rows lose their spaces: "A B C" stands for "ABC".
        std::string characters = row.cells.at(0) == "space" ? " " : row.cells.at(1);
        if (row.cells[0] != "space")
            characters.erase(std::remove(characters.begin(), characters.end(), ' '),
                             characters.end());
        const std::string font = std::string(fontCharset);
        // substr throws when it starts past the end, so the start is capped; a row listed after
        // the font is used up is then compared with an empty text.
        const std::string expected =
            font.substr(std::min(listed.size(), font.size()), characters.size());
        EXPECT_EQ(characters, expected) << where(row) << "lists \"" << characters
                                        << "\" where the font has \"" << expected << "\" next";
        listed += characters;
    }
    // The rows can all match and still stop early; this catches characters missing at the end.
    EXPECT_EQ(listed, std::string(fontCharset)) << manPage << ": the font table";
}

TEST(DungeonManual, LimitsAreTheCodes) {
    // The characters on screen come from an integer division, so a partly visible cell does not
    // count.
    const std::map<std::string, std::string> limits = {
        {"bytes of the file", std::to_string(dungeonSizeLimit)},
        {"rooms", std::to_string(dungeonRoomLimit)},
        {"bytes of a message", std::to_string(messageLengthLimit)},
        {"characters of a message on screen", std::to_string(screenWidth / fontCellWidth)},
        {"cells of a room side", std::to_string(roomSize)},
    };
    expectNamedFigures(pageTable("limits"), manPage, limits, true, "limits");
}

// The keys table is one key a row (object, key, type, range, absent), and its numeric ranges are
// the grid's, the kinds' and the types'. A mod's range is the checker's own warning limit.
TEST(DungeonManual, KeyRangesAreTheCodes) {
    const Table& table = pageTable("keys");
    // The loop below would pass without checking anything on an empty table.
    EXPECT_FALSE(table.empty());
    const std::string cell = "0.." + std::to_string(roomSize - 1);
    const std::string facing = "0.." + std::to_string(directionCount - 1);
    // Looked up by element and key name, as in "room w". An entry here without a row is not
    // reported by this test; missing keys are found by KeysAreTheCheckers.
    const std::map<std::string, std::string> ranges = {
        {"document rooms", "1.." + std::to_string(dungeonRoomLimit) + " rooms"},
        {"room w", "1.." + std::to_string(roomSize)},
        {"room h", "1.." + std::to_string(roomSize)},
        {"object x", cell},
        {"object y", cell},
        {"object type", "0.." + std::to_string(ObjectType::Goal)},
        {"link x", cell},
        {"link y", cell},
        {"link dir", facing},
        {"link type", "0.." + std::to_string(LockedDoor)},
        {"target x", cell},
        {"target y", cell},
        {"enemy x", cell},
        {"enemy y", cell},
        {"enemy type", "0.." + std::to_string(enemyKindCount - 1)},
        {"enemy dir", facing},
        {"drop type", std::to_string(noDrop) + ".." + std::to_string(ObjectType::Goal)},
    };
    for (const TableRow& row : table) {
        // Ends the test at the first row of another shape, since the code below reads the cells
        // without checking their number.
        ASSERT_EQ(row.cells.size(), 5u) << where(row) << "object, key, type, range, absent";
        const std::string key = row.cells[0] + " " + row.cells[1];
        const auto range = ranges.find(key);
        if (range != ranges.end()) {
            expectCell(row, 3, range->second, "the range of " + key);
        } else if (row.cells[1] != "mod") {
            // A key not listed above may not show a numeric range, so a new "a..b" on the page
            // fails until its figure is added to the map. Only mod keys are exempt.
            EXPECT_EQ(row.cells[3].find(".."), std::string::npos)
                << where(row) << "the range of " << key << " has no figure in the code";
        }
    }
}

// Every key of the keys table is one the checker knows, in its order, required where the checker
// requires it and otherwise absent as the checker says the game reads it; no key is left out.
TEST(DungeonManual, KeysAreTheCheckers) {
    // Points into the page's stored table. Rows without exactly five cells are left out here and
    // reported by KeyRangesAreTheCodes.
    std::map<std::string, std::vector<const TableRow*>> rowsByElement;
    for (const TableRow& row : pageTable("keys"))
        if (row.cells.size() == 5)
            rowsByElement[row.cells[0]].push_back(&row);
    for (const char* element : {"document", "room", "object", "link", "target", "enemy", "drop"}) {
        const std::vector<KeyRule>* rules = keyRulesOf(element);
        ASSERT_NE(rules, nullptr) << element;
        const std::vector<const TableRow*>& rows = rowsByElement[element];
        EXPECT_EQ(rows.size(), rules->size()) << manPage << ": the " << element << "'s keys";
        // Keys are compared by position, so a key out of order fails even if it is otherwise
        // right. The count above does not stop the test, hence both bounds.
        for (std::size_t i = 0; i < rows.size() && i < rules->size(); ++i) {
            const KeyRule& rule = (*rules)[i];
            expectCell(*rows[i], 1, rule.name,
                       std::string("key ") + std::to_string(i) + " of " + element);
            EXPECT_EQ(unescaped(rows[i]->cells[2]), rule.type)
                << where(*rows[i]) << element << " " << rule.name << "'s type";
            EXPECT_EQ(unescaped(rows[i]->cells[3]), rule.range)
                << where(*rows[i]) << element << " " << rule.name << "'s range";
            // A rule without an absent text marks a required key.
            const std::string absent = rule.absent ? rule.absent : "required";
            EXPECT_EQ(unescaped(rows[i]->cells[4]), absent)
                << where(*rows[i]) << element << " " << rule.name << " when absent";
        }
        // Whatever is left after the loop is an element the page names and the list above does
        // not. This has to be the last use of rows, which refers into the map.
        rowsByElement.erase(element);
    }
    // The entries left were each made by adding a row, so front() exists.
    for (const auto& [element, rows] : rowsByElement)
        ADD_FAILURE() << where(*rows.front()) << "the checker knows no element \"" << element
                      << "\"";
}

// The example is a dungeon a designer can copy: it loads and checks clean.
TEST(DungeonManual, ExampleChecksClean) {
    const std::vector<std::string> lines = linesOf(manPage);
    // Without an .EX line, begin is the end of the page and the second search returns the end as
    // well, so the one assertion covers both missing marks and makes begin + 1 valid.
    const auto begin = std::find(lines.begin(), lines.end(), ".EX");
    const auto end = std::find(begin, lines.end(), ".EE");
    ASSERT_NE(end, lines.end()) << manPage << " has no example between .EX and .EE";
    std::string example;
    for (auto line = begin + 1; line != end; ++line)
        example += unescaped(*line) + "\n";
    const DungeonReport report = checkDungeon(example);
    // The text after << is evaluated only when the expectation fails, which is when the list has a
    // first entry.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    // Tied to the example on the page, which has to keep two rooms or be changed along with this
    // number.
    EXPECT_EQ(report.rooms.size(), 2u);
}

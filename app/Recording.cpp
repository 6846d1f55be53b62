/*
 * Turns the controls of each logic step into line-based text and back, and fingerprints dungeons
 * so that a recording can be matched to its rooms. addStep gathers equal steps into runs,
 * writeRecording writes a header, the runs, the outcomes and a closing step count, and
 * readRecording passes a stream to a RecordingReader, which takes such lines one at a time. The
 * reader fills a Recording of its own and hands it over only when the closing count agrees with
 * the runs. Writer and reader share the version line and the letters table, but each spells out
 * the other line names itself.
 */
#include "app/Recording.h"

#include "data/ShownText.h"

#include <cstdio>
#include <sstream>
#include <utility>

namespace {

const char* const versionLine = "valdrune-replay 1";
// Longer lines are refused before they are looked at: no line the game writes comes close.
constexpr std::size_t maxLineLength = 200;
// The line after the mode, where a pace beyond the rules is noted.
constexpr int walkLine = 5;

// Held controls in the order they are written; '!' before them marks input disabled.
struct Letter {
    char letter;
    std::uint8_t bit;
};
// The order is part of the format: readControlLetters walks this table once from front to back, so
// moving an entry would make it refuse text already written.
constexpr Letter letters[] = {
    {'u', StepBits::up},   {'d', StepBits::down},   {'l', StepBits::left},  {'r', StepBits::right},
    {'f', StepBits::fire}, {'e', StepBits::escape}, {'p', StepBits::pause},
};

// A count written in decimal without sign, from 0 to the limit.
bool readCount(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
    // Twelve digits at most keep the sum below 10^12, so it cannot overflow 64 bits before it is
    // compared with the limit. Leading zeros count towards the twelve.
    if (text.empty() || text.size() > 12)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value <= limit;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Reads the recording line by line, keeping the number of the line it is at for its reasons.
class RecordingReader {
  public:
    explicit RecordingReader(std::istream& stream) : in(stream) {}
    bool read(Recording& recording, std::string& reason);

  private:
    bool nextLine();
    bool fail(const std::string& why);
    // "name value": the value after the expected name.
    bool field(const char* name, std::string& value);
    bool readHeader(Recording& recording);
    bool readRun(Recording& recording);
    // A game or switch line: each one happens in a step of its own (or before the first), so
    // there are never more of them than steps before them, plus one.
    bool readOutcome(Recording& recording);
    // The "walk held DELAY REPEAT" line.
    bool readWalk(Recording& recording);
    // Runs and outcomes up to the end line.
    bool readBody(Recording& recording);
    // The end line's step count against the runs, and nothing after it.
    bool readEnd(const Recording& recording);

    std::istream& in;
    std::string line;
    int number = 0;
    // The first failure's reason, with its line number; empty while all is well.
    std::string problem;
};

// Counts the line before reading it, so a recording that stops early is reported at the line that
// should have come next. A last line without a newline is still accepted, while an empty line
// inside the text is passed on for the caller to judge.
bool RecordingReader::nextLine() {
    line.clear();
    ++number;
    char c = 0;
    while (in.get(c)) {
        if (c == '\n')
            break;
        // Checked before the character is added, so a file without newlines never grows the buffer
        // past the limit.
        if (line.size() >= maxLineLength)
            return fail("a line longer than " + std::to_string(maxLineLength) + " characters");
        line += c;
    }
    if (line.empty() && !in) {
        if (in.bad())
            return fail("the recording cannot be read");
        return fail("the recording ends before its \"end\" line");
    }
    return true;
}

// Returns false so that callers can write "return fail(...)". Only the first reason is kept, as it
// is the one nearest the damage.
bool RecordingReader::fail(const std::string& why) {
    if (problem.empty())
        problem = "line " + std::to_string(number) + ": " + why;
    return false;
}

bool RecordingReader::field(const char* name, std::string& value) {
    if (!nextLine())
        return false;
    // The space belongs to the prefix, so "seed 7" gives "7", "seed " gives an empty value and
    // "seed  7" gives " 7"; readCount refuses the last two.
    const std::string prefix = std::string(name) + " ";
    if (!startsWith(line, prefix))
        return fail("expected \"" + std::string(name) + " ...\", found \"" + shownText(line) +
                    "\"");
    value = line.substr(prefix.size());
    return true;
}

bool RecordingReader::readHeader(Recording& recording) {
    if (!nextLine())
        return false;
    if (line != versionLine)
        return fail("not a recording of this version (expected \"" + std::string(versionLine) +
                    "\")");
    std::string value;
    std::uint64_t number64 = 0;
    if (!field("seed", value))
        return false;
    if (!readCount(value, 0xffffffffu, number64))
        return fail("the seed \"" + shownText(value) + "\" is not a number from 0 to 4294967295");
    recording.seed = static_cast<unsigned>(number64);
    if (!field("dungeon", value))
        return false;
    // Lower case only, the form Fingerprint::text writes.
    if (value.size() != 16 || value.find_first_not_of("0123456789abcdef") != std::string::npos)
        return fail("the dungeon check \"" + shownText(value) + "\" is not 16 hex digits");
    recording.dungeonHash = value;
    if (!field("mode", value))
        return false;
    if (value != "window" && value != "fullscreen")
        return fail("the mode \"" + shownText(value) + "\" is neither window nor fullscreen");
    recording.fullscreen = value == "fullscreen";
    return true;
}

// Takes a line such as "120 uf": 120 steps with up and fire held. A run of 0 steps is refused, and
// neighbouring runs with equal controls are kept apart as they stand.
bool RecordingReader::readRun(Recording& recording) {
    const std::size_t space = line.find(' ');
    std::uint64_t steps = 0;
    if (space == std::string::npos || !readCount(line.substr(0, space), maxRecordedSteps, steps) ||
        steps == 0)
        return fail("a run's step count must be 1 to " + std::to_string(maxRecordedSteps) + ": \"" +
                    shownText(line) + "\"");
    ControlRun run;
    if (!readControlLetters(line.substr(space + 1), run.controls))
        return fail("unknown controls in \"" + shownText(line) + "\"");
    // Both numbers are at most maxRecordedSteps here, so the 64-bit sum cannot wrap. The same
    // limit makes the narrowing to 32 bits below lossless.
    if (recording.steps + steps > maxRecordedSteps)
        return fail("more than " + std::to_string(maxRecordedSteps) + " steps in all");
    run.steps = static_cast<std::uint32_t>(steps);
    recording.runs.push_back(run);
    recording.steps += steps;
    return true;
}

bool RecordingReader::readOutcome(Recording& recording) {
    // Before any run one outcome passes (0 > 0 is false) and a second is refused (1 > 0). This
    // bounds the list by the steps read so far, so outcomes belong after their runs, where
    // writeRecording puts them.
    if (recording.outcomes.size() > recording.steps)
        return fail("more game and switch lines than steps before them (" +
                    std::to_string(recording.steps) + ")");
    recording.outcomes.push_back(line);
    return true;
}

bool RecordingReader::readWalk(Recording& recording) {
    std::istringstream fields(line);
    std::string name;
    std::string held;
    std::string delay;
    std::string repeat;
    std::string extra;
    // A missing word leaves its string empty, which readCount or the comparison with "held"
    // refuses; a fifth word lands in extra and is refused too.
    fields >> name >> held >> delay >> repeat >> extra;
    std::uint64_t delayMs = 0;
    std::uint64_t repeatMs = 0;
    if (held != "held" || !extra.empty() || !readCount(delay, walkDelayLimit, delayMs) ||
        !readCount(repeat, walkDelayLimit, repeatMs) || repeatMs < walkRepeatLeast)
        return fail("expected \"walk held DELAY REPEAT\" (milliseconds, up to " +
                    std::to_string(walkDelayLimit) + "), found \"" + shownText(line) + "\"");
    recording.walk.held = true;
    recording.walk.delayMs = static_cast<int>(delayMs);
    recording.walk.repeatMs = static_cast<int>(repeatMs);
    return true;
}

bool RecordingReader::readBody(Recording& recording) {
    while (nextLine()) {
        // The walk's pace comes straight after the mode, or not at all.
        if (number == walkLine && startsWith(line, "walk ")) {
            if (!readWalk(recording))
                return false;
        } else if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            if (!readRun(recording))
                return false;
        } else if (startsWith(line, "game ") || startsWith(line, "switch ")) {
            if (!readOutcome(recording))
                return false;
        } else if (startsWith(line, "end ")) {
            return readEnd(recording);
        } else {
            return fail("not a line of a recording: \"" + shownText(line) + "\"");
        }
    }
    return false;
}

bool RecordingReader::readEnd(const Recording& recording) {
    std::uint64_t steps = 0;
    // Skips the four characters of "end ", which readBody has already matched.
    if (!readCount(line.substr(4), maxRecordedSteps, steps))
        return fail("a bad step count in \"" + shownText(line) + "\"");
    if (steps != recording.steps)
        return fail("the end line counts " + std::to_string(steps) + " steps, the runs hold " +
                    std::to_string(recording.steps));
    // The newline of the end line is already consumed, so even one more blank line counts as text.
    // The number moves on so that the reason names that following line.
    if (in.peek() != std::char_traits<char>::eof()) {
        ++number;
        return fail("text after the \"end\" line");
    }
    return true;
}

bool RecordingReader::read(Recording& recording, std::string& reason) {
    // Filled aside, so the caller's recording is untouched when reading fails.
    Recording result;
    if (!readHeader(result) || !readBody(result)) {
        reason = problem;
        return false;
    }
    recording = std::move(result);
    return true;
}

} // namespace

void Recording::addStep(std::uint8_t controls) {
    // Three steps of "r" followed by one of "-" become the runs {r, 3} and {-, 1}. The total below
    // must grow with every step, because readEnd compares it with the sum of the runs.
    if (!runs.empty() && runs.back().controls == controls && runs.back().steps < maxRecordedSteps)
        ++runs.back().steps;
    else
        runs.push_back({controls, 1});
    ++steps;
}

namespace {

// 64-bit FNV-1a, fed piece by piece.
class Fingerprint {
  public:
    void add(const std::string& bytes) {
        for (unsigned char c : bytes) {
            hash ^= c;
            // The multiplication is meant to wrap at 64 bits, which unsigned arithmetic
            // guarantees.
            hash *= 1099511628211ull;
        }
    }
    // A number with a separator, so that 1,23 and 12,3 differ.
    void add(long long number) { add(std::to_string(number) + ","); }
    std::string text() const {
        // Sixteen digits and the closing null.
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
        return digits;
    }

  private:
    std::uint64_t hash = 14695981039346656037ull;
};

// Each list is preceded by its length, so items cannot move from one list to the next and leave
// the same input. The fields and their order are part of the check: adding, dropping or reordering
// one changes the result for existing dungeons, and recordings holding the old value no longer
// match it.
void addRoom(Fingerprint& print, const Room& room) {
    print.add("room:");
    print.add(room.w);
    print.add(room.h);
    for (unsigned char tile : room.tiles)
        print.add(tile);
    print.add(static_cast<long long>(room.links.size()));
    for (const RoomLink& l : room.links)
        for (int value : {l.x, l.y, l.targetRoom, l.targetX, l.targetY, l.dir, l.type})
            print.add(value);
    print.add(static_cast<long long>(room.objects.size()));
    for (const RoomObject& o : room.objects)
        for (int value : {o.x, o.y, o.type, o.mod})
            print.add(value);
    print.add(static_cast<long long>(room.message.size()));
    print.add(room.message);
    print.add(static_cast<long long>(room.enemies.size()));
    for (const Enemy& e : room.enemies)
        for (int value :
             {e.x, e.y, e.type, e.dir, e.dropType, e.dropMod, e.hp, e.attack, e.defence, e.xp})
            print.add(value);
}

} // namespace

std::string hashRooms(const std::vector<Room>& rooms) {
    Fingerprint print;
    print.add(static_cast<long long>(rooms.size()));
    for (const Room& room : rooms)
        addRoom(print, room);
    return print.text();
}

std::string hashDungeon(const std::string& bytes) {
    Fingerprint print;
    print.add(bytes);
    return print.text();
}

// Enabled with up and fire is 128 + 1 + 16 = 145 and gives "uf"; 128 alone gives "-" and 0 gives
// "!-". Held bits without the enabled bit would give text such as "!u", which readControlLetters
// refuses.
std::string controlLetters(std::uint8_t controls) {
    std::string text = (controls & StepBits::enabled) ? "" : "!";
    for (const Letter& l : letters)
        if (controls & l.bit)
            text += l.letter;
    if (text.empty() || text == "!")
        text += '-';
    return text;
}

bool readControlLetters(const std::string& text, std::uint8_t& controls) {
    std::size_t at = 0;
    controls = StepBits::enabled;
    if (at < text.size() && text[at] == '!') {
        controls = 0;
        ++at;
    }
    // The dash stands for no held controls and must be the last character.
    if (at < text.size() && text[at] == '-')
        return at + 1 == text.size();
    if (at == text.size())
        return false;
    // Letters in the written order, each at most once.
    std::size_t next = 0;
    for (; at < text.size(); ++at) {
        // The search resumes after the last match: "uf" finds u at 0 and f at 4, while "fu" and
        // "uu" run off the end and are refused.
        while (next < sizeof letters / sizeof letters[0] && letters[next].letter != text[at])
            ++next;
        if (next == sizeof letters / sizeof letters[0])
            return false;
        controls |= letters[next].bit;
        ++next;
    }
    // Held controls only count while input is enabled.
    return (controls & StepBits::enabled) || controls == 0;
}

// The order of lines is what RecordingReader expects. Outcomes are written as they are, so each
// must be a single line that starts with "game " or "switch " and stays within maxLineLength to be
// read back.
void writeRecording(std::ostream& out, const Recording& recording) {
    out << versionLine << '\n';
    out << "seed " << recording.seed << '\n';
    out << "dungeon " << recording.dungeonHash << '\n';
    out << "mode " << (recording.fullscreen ? "fullscreen" : "window") << '\n';
    // Only a pace beyond the rules is written: a recording made by the rules stays as it was.
    if (recording.walk.held)
        out << "walk held " << recording.walk.delayMs << ' ' << recording.walk.repeatMs << '\n';
    for (const ControlRun& run : recording.runs)
        out << run.steps << ' ' << controlLetters(run.controls) << '\n';
    for (const std::string& outcome : recording.outcomes)
        out << outcome << '\n';
    out << "end " << recording.steps << '\n';
}

bool readRecording(std::istream& in, Recording& recording, std::string& reason) {
    RecordingReader reader(in);
    return reader.read(recording, reason);
}

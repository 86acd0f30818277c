/*
 * Turns the text of an input script into a list of timed commands and plays that list into a
 * PointerDriver, frame by frame. Parsing goes line by line: the line is cut into tokens, a Reader
 * takes them in grammar order, and a failure throws a LineError that parseInputScript catches and
 * turns into a message with source and line. Playing keeps the index of the next command and a
 * Hand for each finger. A frame first settles what earlier frames left under way (a pending
 * release, the next step of a drag) and then runs the commands that have come due. That loop stops
 * at the first command still in the future, which works because the parser refuses times that go
 * back.
 */
#include "engine/automation/InputScript.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/automation/PointerDriver.h"
#include "engine/core/World.h"
#include "engine/input/PressReach.h"

namespace eng {

namespace {

// Keeps whether quotes were there, since the text alone no longer tells it: "1,2" in quotes is an
// object's name, while a bare 1,2 is a point.
struct Token {
    std::string text;
    bool quoted = false;
};

// A line failed: the message without "SOURCE:LINE: ".
struct LineError {
    std::string what;
};

// Times (game seconds) and points (world units) a script may name: the
// longest run the command line allows, and far beyond any view.
constexpr double kMaxSeconds = 1e7;
// Holds for x and y each on its own, so 1000,1000 is still accepted.
constexpr double kMaxPlace = 1000;

// '\r' counts as a blank so that a script with CRLF line ends reads like one with LF. '\n' is left
// out because the caller has already cut the text there.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into tokens: runs of non-blanks, or "quoted names" with \" and
// \\ escapes. An unquoted '#' at the start of a token begins a comment.
std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && isSpace(line[i])) ++i;
        // A '#' is looked for only where a token would start, so btn#1 stays one name.
        if (i >= line.size() || line[i] == '#') return tokens;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            for (++i;; ++i) {
                if (i >= line.size()) throw LineError{"unterminated quoted name (missing closing \")"};
                if (line[i] == '"') break;
                // A backslash that is the line's last character skips this branch and is added as
                // plain text; the next round then finds the end of the line and reports the
                // missing quote.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                    if (line[i] != '"' && line[i] != '\\')
                        throw LineError{"unknown escape \"\\" + printable(line.substr(i, 1)) +
                                        "\" in a quoted name (expected \\\" or \\\\)"};
                }
                t.text += line[i];
            }
            // Steps over the closing quote. Without the check after it, "a"b would pass as two
            // tokens.
            ++i;
            if (i < line.size() && !isSpace(line[i]))
                throw LineError{"expected a blank after the quoted name " + quote(t.text)};
        } else {
            while (i < line.size() && !isSpace(line[i])) t.text += line[i++];
        }
        tokens.push_back(std::move(t));
    }
}

std::optional<double> number(std::string_view s) { return parseNumber<double>(s); }

// Reads the command's tokens one after the other, naming what was expected
// when one is missing or wrong.
class Reader {
public:
    explicit Reader(std::vector<Token> t) : tokens_(std::move(t)) {}

    // Null once the tokens are used up. The pointer goes into tokens_, which is not changed after
    // construction, so it stays good while the Reader lives.
    const Token* peek() const { return pos_ < tokens_.size() ? &tokens_[pos_] : nullptr; }
    std::string gotText() const { return peek() ? ", got " + quote(peek()->text) : ""; }

    // pos_ moves only on a match, so on failure gotText still names the offending token.
    void word(std::string_view w, const std::string& expected) {
        if (!peek() || peek()->quoted || peek()->text != w) throw LineError{expected + gotText()};
        ++pos_;
    }
    double seconds(const std::string& expected) {
        // v stays empty for a missing, quoted or unreadable token, so these share one message with
        // a negative time.
        std::optional<double> v;
        if (peek() && !peek()->quoted) v = number(peek()->text);
        if (!v || *v < 0) throw LineError{expected + gotText()};
        if (*v > kMaxSeconds) throw LineError{"seconds " + quote(peek()->text) + " lie beyond 1e7"};
        ++pos_;
        return *v;
    }
    InputTarget target(const std::string& after) {
        if (!peek()) throw LineError{"expected a target (object name or x,y) after " + quote(after)};
        const Token& t = tokens_[pos_++];
        InputTarget r;
        // A bare 1.5,-0.4 is split at the first comma and gives two numbers, hence a point; a,b
        // has the comma but no numbers and falls through to being an object's name.
        size_t comma = t.text.find(',');
        if (!t.quoted && comma != std::string::npos) {
            auto x = number(std::string_view(t.text).substr(0, comma));
            auto y = number(std::string_view(t.text).substr(comma + 1));
            if (x && y) {
                if (std::fabs(*x) > kMaxPlace || std::fabs(*y) > kMaxPlace)
                    throw LineError{"point " + quote(t.text) + " lies beyond -1000 to 1000 world units"};
                // The range was checked on the doubles, so narrowing to float cannot overflow
                // here.
                r.point = Vec2{static_cast<float>(*x), static_cast<float>(*y)};
                return r;
            }
        }
        r.object = t.text;
        return r;
    }
    // The result refers into the static table kScriptKeys, so it outlives the Reader.
    const ScriptKey& key() {
        if (peek() && !peek()->quoted)
            for (const ScriptKey& k : kScriptKeys)
                if (peek()->text == k.name) {
                    ++pos_;
                    return k;
                }
        throw LineError{"expected a key after \"key\" (" + keyNames() + ")" + gotText()};
    }
    static std::string keyNames() {
        // Built from the table, so that a key added there appears in the error message too: "back,
        // tab, ... enter or space".
        std::string names;
        for (size_t i = 0; i < std::size(kScriptKeys); ++i)
            names += std::string(i == 0 ? "" : i + 1 == std::size(kScriptKeys) ? " or " : ", ") + kScriptKeys[i].name;
        return names;
    }
    // "finger N" before the command, or 0 for the pointer.
    int finger() {
        // Leaves the token unread when it is not "finger", so that command() gets it next; this is
        // what makes the part optional.
        if (!peek() || peek()->quoted || peek()->text != "finger") return 0;
        ++pos_;
        std::optional<int> n;
        if (peek() && !peek()->quoted) n = parseNumber<int>(peek()->text);
        // 0 is refused because a finger of 0 stands for the pointer in InputCommand.
        if (!n || *n < 1 || *n > kScriptFingers)
            throw LineError{"expected a finger number from 1 to " + std::to_string(kScriptFingers) +
                            " after \"finger\"" + gotText()};
        ++pos_;
        return *n;
    }
    std::string command() {
        if (!peek()) throw LineError{"expected a command after the time (tap, press, move, release, drag or key)"};
        return tokens_[pos_++].text;
    }
    // Leftover tokens fail the line instead of being dropped: an unquoted tap Main Camera stops at
    // "Camera" rather than tapping an object named Main.
    void end() {
        if (peek()) throw LineError{"unexpected " + quote(peek()->text) + " after the end of the command"};
    }

private:
    std::vector<Token> tokens_;
    size_t pos_ = 0;
};

InputCommand parseCommand(Reader& r) {
    InputCommand c;
    r.word("at", "expected \"at TIME\" at the start of the command");
    c.at = r.seconds("expected a time in seconds (0 or more) after \"at\"");
    c.finger = r.finger();
    std::string verb = r.command();
    using K = InputCommand::Kind;
    if (verb == "tap" || verb == "press" || verb == "move") {
        c.kind = verb == "tap" ? K::Tap : verb == "press" ? K::Press : K::Move;
        c.target = r.target(verb);
    } else if (verb == "release") {
        c.kind = K::Release;
    } else if (verb == "drag") {
        c.kind = K::Drag;
        InputTarget what = r.target("drag");
        // The source of a drag must be an object, since run() works out the end point from that
        // object's position.
        if (what.point) throw LineError{"expected the name of the object to drag after \"drag\", got a point"};
        c.object = what.object;
        r.word("to", "expected \"to TARGET\" after drag object");
        c.target = r.target("to");
        r.word("over", "expected \"over SECONDS\" after drag target");
        c.over = r.seconds("expected seconds (0 or more) after \"over\"");
    } else if (verb == "key") {
        if (c.finger) throw LineError{"a key is no finger's (expected \"key\" without \"finger N\")"};
        const ScriptKey& k = r.key();
        // "back" has no NavKey in the table and becomes its own kind; c.key is then just filled
        // with Press, which run() does not read for Back.
        c.kind = k.key ? K::Key : K::Back;
        c.key = k.key.value_or(NavKey::Press);
    } else {
        throw LineError{"unknown command " + quote(verb) + " (expected tap, press, move, release, drag or key)"};
    }
    r.end();
    return c;
}

}  // namespace

const char* scriptKeyName(NavKey key) {
    // The first match wins, so NavKey::Press gives "enter" although "space" means it too. The back
    // entry holds no key and an empty optional equals no NavKey, so "back" is not returned.
    for (const ScriptKey& k : kScriptKeys)
        if (k.key == key) return k.name;
    return "enter";
}

std::optional<InputScript> parseInputScript(std::string_view text, const std::string& source, std::string& error) {
    InputScript script;
    script.source = source;
    int lineNo = 0;
    size_t start = 0;
    // With <=, an empty text or the empty rest after a final newline still makes one round, which
    // yields no tokens and is skipped. On the last line end is text.size(), so start ends up one
    // past it and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        try {
            std::vector<Token> tokens = tokenize(line);
            if (tokens.empty()) continue;
            Reader r(std::move(tokens));
            InputCommand c = parseCommand(r);
            c.line = lineNo;
            // Equal times pass and keep their order in the file. apply() relies on times that do
            // not go back: an earlier command placed behind a later one would be held up by it.
            if (!script.commands.empty() && c.at < script.commands.back().at)
                throw LineError{"time " + shortestText(c.at) + " comes before the time of the command before it (" +
                                shortestText(script.commands.back().at) + ")"};
            script.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            // The first bad line ends the parse, and the commands read so far are dropped with it.
            error = printable(source) + ":" + std::to_string(lineNo) + ": " + e.what;
            return std::nullopt;
        }
    }
    return script;
}

std::optional<InputScript> loadInputScript(const std::filesystem::path& file, std::string& error) {
    std::string shown = printable(file.string());
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    // A path that does not exist passes this test and fails at opening below, with that message
    // instead.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A folder reads as nothing, a FIFO blocks, a device never ends.
        error = shown + ": not a regular file (an input script is a text file)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shown + ": cannot open the input script";
        return std::nullopt;
    }
    // Asks for one byte more than allowed: getting 1048577 bytes proves that the file is over
    // 1048576 without reading the rest of it.
    std::string text(kMaxScriptBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer leaves the stream in the fail state, which is the normal case
    // here. So the length comes from gcount, and only bad() counts as a read error.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        error = shown + ": cannot read the input script";
        return std::nullopt;
    }
    if (text.size() > kMaxScriptBytes) {
        error = shown + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes (an input script is a short text)";
        return std::nullopt;
    }
    // Hands on the plain file name rather than shown, since parseInputScript and fault() run the
    // source through printable themselves.
    return parseInputScript(text, file.string(), error);
}

// ---- playing -------------------------------------------------------------

InputPlayer::InputPlayer(InputScript script) : script_(std::move(script)) {}

// A pointer left down by a press without a release does not count as under way, so a script that
// ends while holding is finished.
bool InputPlayer::finished() const {
    return next_ >= script_.commands.size() &&
           std::ranges::none_of(hands_, [](const auto& h) { return h.second.releaseNext || h.second.drag; });
}

namespace {

// The pointer (finger 0) or a finger of the script goes down, moves or goes up.
void down(PointerDriver& pointer, int finger, Vec2 at) {
    if (finger)
        pointer.fingerDown(finger, at);
    else
        pointer.press(at);
}
void moveTo(PointerDriver& pointer, int finger, Vec2 at) {
    if (finger)
        pointer.fingerMove(finger, at);
    else
        pointer.moveTo(at);
}
void up(PointerDriver& pointer, int finger) {
    if (finger)
        pointer.fingerUp(finger);
    else
        pointer.release();
}

}  // namespace

void InputPlayer::apply(World& world, PointerDriver& pointer, double dt) {
    // Hands come before commands: a tap run below sets releaseNext after this loop has passed, so
    // its release falls in the next frame. The other way round, press and release would land in
    // the same frame.
    for (auto& [finger, hand] : hands_) {
        if (hand.releaseNext) {
            up(pointer, finger);
            hand.releaseNext = false;
        }
        // Comes after the release test, so a drag that arrives now is let go one frame later.
        if (hand.drag) advanceDrag(pointer, finger, hand, dt);
    }
    // A little slack: frame times summed in floating point land just short of round times.
    double now = world.time().time + 1e-6;
    // Several commands may fall due in one long frame; they run in file order within it.
    while (next_ < script_.commands.size() && script_.commands[next_].at <= now)
        run(script_.commands[next_++], world, pointer);
}

// Needs hand.drag to be set. With over 0.5 and frames of 0.1 the pointer stands at 0.2, 0.4, 0.6,
// 0.8 and then 1 of the way.
void InputPlayer::advanceDrag(PointerDriver& pointer, int finger, Hand& hand, double dt) {
    Drag& d = *hand.drag;
    d.elapsed += dt;
    // A drag over 0 seconds takes the whole way in its first step, which also avoids dividing by
    // zero.
    double f = d.over <= 0 ? 1.0 : std::min(1.0, d.elapsed / d.over);
    // The slack keeps a sum of frame times that falls just short of over from costing an extra
    // frame. The pointer then goes to d.end itself, free of rounding from the interpolation.
    if (f >= 1.0 - 1e-6) {
        moveTo(pointer, finger, d.end);
        // d refers into hand.drag, so it must not be used after this reset.
        hand.drag.reset();
        hand.releaseNext = true;
        return;
    }
    moveTo(pointer, finger, d.start + (d.end - d.start) * static_cast<float>(f));
}

void InputPlayer::fault(World& world, const InputCommand& c, const std::string& what) {
    world.emit(
        {.type = EventType::Fault, .name = printable(script_.source) + ":" + std::to_string(c.line) + ": " + what});
}

// Names are looked up when the command runs, not when the script is loaded, so an object may
// appear or move before then. An empty result means that the fault is already reported and the
// caller just skips its action.
std::optional<Vec2> InputPlayer::aim(const InputCommand& c, const InputTarget& t, World& world, const char* verb) {
    if (t.point) return t.point;
    if (Object* o = world.tryFind(t.object)) return aimPoint(*o);
    fault(world, c, std::string(verb) + ": no active object named " + quote(t.object));
    return std::nullopt;
}

void InputPlayer::run(const InputCommand& c, World& world, PointerDriver& pointer) {
    using K = InputCommand::Kind;
    // Each pointer goes where its newest command says: a new press or release
    // also cancels a tap's pending release. Keys move no pointer.
    Hand& hand = hands_[c.finger];
    bool key = c.kind == K::Back || c.kind == K::Key;
    // Done before any name is looked up, so a command whose object is missing still stops the
    // drag.
    if (!key) hand.drag.reset();
    // A move leaves a pending release alone: a tap followed by a move in the same frame still
    // lifts in the next.
    if (!key && c.kind != K::Move) hand.releaseNext = false;
    switch (c.kind) {
        case K::Tap:
            if (auto p = aim(c, c.target, world, "tap")) {
                down(pointer, c.finger, *p);
                hand.releaseNext = true;
            }
            break;
        case K::Press:
            if (auto p = aim(c, c.target, world, "press")) down(pointer, c.finger, *p);
            break;
        case K::Move:
            if (auto p = aim(c, c.target, world, "move")) moveTo(pointer, c.finger, *p);
            break;
        case K::Release: up(pointer, c.finger); break;
        case K::Back: pointer.back(); break;
        case K::Key: pointer.key(c.key); break;
        case K::Drag: {
            // Both names are settled before the pointer goes down, so a drag with either one
            // missing presses nothing.
            Object* o = world.tryFind(c.object);
            if (!o) {
                fault(world, c, "drag: no active object named " + quote(c.object));
                break;
            }
            // The object's own position lands on the target: an object target means its position.
            std::optional<Vec2> to = c.target.point;
            if (!to) {
                if (Object* t = world.tryFind(c.target.object))
                    to = t->position().xy();
                else {
                    fault(world, c, "drag: no active object named " + quote(c.target.object) + " to drag onto");
                    break;
                }
            }
            Vec2 start = aimPoint(*o);
            // Carries the offset between the grabbed point and the object's position to the end.
            // An object at 1,1 grabbed at 1.2,1 and dragged to 3,2 has the pointer end at 3.2,2.
            Vec2 end = *to + (start - o->position().xy());
            down(pointer, c.finger, start);
            // Elapsed starts at 0 and the first step comes with the next apply(), so this frame
            // shows the press at start.
            hand.drag = Drag{start, end, c.over, 0};
            break;
        }
    }
}

}  // namespace eng

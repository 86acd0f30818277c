/*
 * Checks the reader of input scripts, which are timed pointer and key commands in text form, and
 * the player that feeds them to a PointerDriver. Most tests go through two helpers: parseOne for a
 * line that must give one command, and errorOf for text that must be refused. Both name the text
 * input.txt, so the expected messages share a fixed prefix. One test also plays a script, with an
 * InputPlayer and a PointerDriver against a Harness world whose clock it steps between frames. The
 * tests at the end read through loadInputScript instead and check which paths it refuses.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/automation/InputScript.h"

#include <algorithm>

#include "engine/automation/PointerDriver.h"
#include "engine/core/World.h"
#include "engine/platform/headless/Harness.h"
#include "tests/support/ScratchFolder.h"

using namespace eng;
using K = InputCommand::Kind;

namespace {

// A failure is recorded without ending the test: the caller gets a default InputCommand and goes
// on checking that. The null test must stay in front of the size test, since a refused script has
// no commands to count.
InputCommand parseOne(const std::string& line) {
    std::string error;
    auto s = parseInputScript(line, "input.txt", error);
    EXPECT_TRUE(s) << line << ": " << error;
    if (!s || s->commands.size() != 1) {
        ADD_FAILURE() << line << ": expected one command";
        return {};
    }
    return s->commands[0];
}

// Each call starts with an empty error string, so no message carries over from one case to the
// next.
std::string errorOf(const std::string& text) {
    std::string error;
    auto s = parseInputScript(text, "input.txt", error);
    EXPECT_FALSE(s) << text << " was accepted";
    return error;
}

}  // namespace

// Each case is a script of its own, so the expected line number is 1 throughout. Members a command
// has no use for are checked too: a release must leave both names empty and the point unset.
TEST(InputScriptParse, ReadsEveryCommand) {
    struct Case {
        std::string line;
        K kind;
        double at;
        std::string object;        // drag's object
        std::string targetObject;  // empty when the target is a point (or none)
        std::optional<Vec2> point;
        // Seconds a drag takes. Zero is a legal duration, as the second drag shows, and also what
        // commands without "over" must hold.
        double over;
    };
    // Coordinates may have exponents: -2,1e-1 is the point (-2, 0.1). In quotes a backslash
    // escapes a quote or another backslash, and the C++ literals double that again: the last case
    // is the script text "C:\\art" and gives the name C:\art.
    const std::vector<Case> cases = {
        {"at 0 tap btn1", K::Tap, 0, "", "btn1", {}, 0},
        {"at 1.5 press \"Main Camera\"", K::Press, 1.5, "", "Main Camera", {}, 0},
        {"at 2 move 1.5,-0.4", K::Move, 2, "", "", Vec2{1.5f, -0.4f}, 0},
        {"at 2.5 release", K::Release, 2.5, "", "", {}, 0},
        {"at 3 drag hammer to house over 0.5", K::Drag, 3, "hammer", "house", {}, 0.5},
        {"at 3 drag \"left 1\" to -2,1e-1 over 0", K::Drag, 3, "left 1", "", Vec2{-2, 0.1f}, 0},
        {"at 4 key back", K::Back, 4, "", "", {}, 0},
        {"  at\t5   tap   x   # a comment after the command", K::Tap, 5, "", "x", {}, 0},
        {"at 6 tap \"1,2\"", K::Tap, 6, "", "1,2", {}, 0},  // quoted: always a name
        {"at 6 tap a,b", K::Tap, 6, "", "a,b", {}, 0},      // not two numbers: a name
        {"at 7 tap \"say \\\"hi\\\"\"", K::Tap, 7, "", "say \"hi\"", {}, 0},
        {"at 7 tap \"C:\\\\art\"", K::Tap, 7, "", "C:\\art", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        InputCommand cmd = parseOne(c.line);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_DOUBLE_EQ(cmd.at, c.at);
        EXPECT_EQ(cmd.line, 1);
        EXPECT_EQ(cmd.object, c.object);
        EXPECT_EQ(cmd.target.object, c.targetObject);
        // Ends the test on a mismatch, because the block below dereferences the parsed point
        // whenever the case has one.
        ASSERT_EQ(cmd.target.point.has_value(), c.point.has_value());
        if (c.point) {
            EXPECT_FLOAT_EQ(cmd.target.point->x, c.point->x);
            EXPECT_FLOAT_EQ(cmd.target.point->y, c.point->y);
        }
        EXPECT_DOUBLE_EQ(cmd.over, c.over);
    }
}

// Every key a script names, as the keys of the frame it acts in (Enter and
// Space both press); the back key stays the back key.
TEST(InputScriptParse, ReadsEveryKeyAndPlaysItIntoItsFrame) {
    // No NavKey stands for back, so nullopt marks the case whose command has the kind Back instead
    // of Key.
    const std::vector<std::pair<std::string, std::optional<NavKey>>> cases = {
        {"back", std::nullopt}, {"tab", NavKey::Next},    {"shift-tab", NavKey::Previous},
        {"left", NavKey::Left}, {"right", NavKey::Right}, {"up", NavKey::Up},
        {"down", NavKey::Down}, {"enter", NavKey::Press}, {"space", NavKey::Press},
    };
    // Collects the same keys into one script with every line due at 0.5 s, so that they all
    // compete for one frame.
    std::string text;
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        InputCommand cmd = parseOne("at 1 key " + name);
        EXPECT_EQ(cmd.kind, key ? K::Key : K::Back);
        if (key) {
            EXPECT_EQ(cmd.key, *key);
            // Two script names share NavKey::Press, so the way back from key to name can give only
            // one of them: space comes back as enter.
            EXPECT_STREQ(scriptKeyName(*key), name == "space" ? "enter" : name.c_str());
        }
        text += "at 0.5 key " + name + "\n";
    }
    std::string error;
    // The extra tab repeats a key already in the script, so a key named twice at one time must
    // also arrive twice. With the eight keys of the table that makes nine.
    auto script = parseInputScript(text + "at 0.5 key tab\n", "keys.input", error);
    ASSERT_TRUE(script) << error;
    Harness h;
    h.load([](World&) {});
    World& world = h.world();
    // Takes the commands over from script, which is not read again after this.
    InputPlayer player(std::move(*script));
    PointerDriver pointer;
    player.apply(world, pointer, 1.0 / 60);
    EXPECT_TRUE(pointer.next(world).keys.empty());  // due at 0.5 s, not yet
    // Moves the world's clock without the player, so the whole script falls due at the next apply.
    h.stepSeconds(0.5);
    player.apply(world, pointer, 1.0 / 60);
    // One apply hands over all the due commands, and each call of next then takes one frame's
    // share. The keys left over wait in the driver: the second next below gets them without
    // another apply.
    InputState in = pointer.next(world);
    // Back arrives as a flag of its own and takes no place among the keys, which is why expected
    // leaves it out.
    EXPECT_TRUE(in.backReleased);
    std::vector<NavKey> expected;
    for (const auto& [name, key] : cases)
        if (key) expected.push_back(*key);
    expected.push_back(NavKey::Next);
    // A frame takes kKeysPerFrame keys; the rest come in the next.
    ASSERT_EQ(in.keys.size(), kKeysPerFrame);
    // The size check above has to come first: std::equal is given no end for expected and walks as
    // far as in.keys reaches.
    EXPECT_TRUE(std::equal(in.keys.begin(), in.keys.end(), expected.begin()));
    // Comparing the whole rest catches a key lost or repeated where the two frames meet.
    EXPECT_EQ(pointer.next(world).keys, std::vector<NavKey>(expected.begin() + kKeysPerFrame, expected.end()));
    EXPECT_FALSE(in.pointerDown || in.pointerHeld);  // keys move no pointer
}

// "finger N" after the time gives the command to that finger, a touch of its
// own; without it the command is the pointer's, as every older script has it.
TEST(InputScriptParse, ReadsTheFingerOfACommand) {
    // Finger 0 is the value of a command that names none. Scripts number fingers from 1 to 10, so
    // the two cannot be confused.
    const std::vector<std::tuple<std::string, K, int>> cases = {
        {"at 0 tap btn1", K::Tap, 0},
        {"at 0 finger 1 tap btn1", K::Tap, 1},
        {"at 1 finger 10 press \"Main Camera\"", K::Press, 10},
        {"at 2 finger 3 move 1.5,-0.4", K::Move, 3},
        {"at 2 finger 2 release", K::Release, 2},
        {"at 3 finger 4 drag hammer to house over 0.5", K::Drag, 4},
        {"at 3 tap finger", K::Tap, 0},  // an object named "finger"
    };
    for (const auto& [line, kind, finger] : cases) {
        SCOPED_TRACE(line);
        InputCommand cmd = parseOne(line);
        EXPECT_EQ(cmd.kind, kind);
        EXPECT_EQ(cmd.finger, finger);
    }
    // The finger words must not shift the words after them: the drag still finds its object.
    EXPECT_EQ(parseOne("at 3 finger 4 drag hammer to house over 0.5").object, "hammer");
}

// Whole messages are compared, wording included. Where the line ends too early there is nothing to
// quote, so the message has no "got" part: compare "at 1 drag hammer" with "at 1 drag hammer onto
// house".
TEST(InputScriptParse, RefusesABadLineWithItsNumberAndWhatWasExpected) {
    // The word after "finger" is taken as its number whatever it is, so "finger tap x" complains
    // about "tap". Key names must be bare words: "tab" in quotes is refused. In the last case the
    // line holds a raw escape byte, while the message must spell it as the four characters \x1b.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap btn1", "input.txt:1: expected \"at TIME\" at the start of the command, got \"tap\""},
        {"at soon tap x", "input.txt:1: expected a time in seconds (0 or more) after \"at\", got \"soon\""},
        {"at -1 tap x", "input.txt:1: expected a time in seconds (0 or more) after \"at\", got \"-1\""},
        {"at 1", "input.txt:1: expected a command after the time (tap, press, move, release, drag or key)"},
        {"at 1 jump x", "input.txt:1: unknown command \"jump\" (expected tap, press, move, release, drag or key)"},
        {"at 1 tap", "input.txt:1: expected a target (object name or x,y) after \"tap\""},
        {"at 1 tap a b", "input.txt:1: unexpected \"b\" after the end of the command"},
        {"at 1 release now", "input.txt:1: unexpected \"now\" after the end of the command"},
        {"at 1 drag hammer", "input.txt:1: expected \"to TARGET\" after drag object"},
        {"at 1 drag hammer onto house", "input.txt:1: expected \"to TARGET\" after drag object, got \"onto\""},
        {"at 1 drag hammer to", "input.txt:1: expected a target (object name or x,y) after \"to\""},
        {"at 1 drag hammer to house", "input.txt:1: expected \"over SECONDS\" after drag target"},
        {"at 1 drag hammer to house over", "input.txt:1: expected seconds (0 or more) after \"over\""},
        {"at 1 drag hammer to house over -2", "input.txt:1: expected seconds (0 or more) after \"over\", got \"-2\""},
        {"at 1 drag 1,2 to house over 1",
         "input.txt:1: expected the name of the object to drag after \"drag\", got a point"},
        {"at 1 key home",
         "input.txt:1: expected a key after \"key\" (back, tab, shift-tab, left, right, up, down, enter or space), got "
         "\"home\""},
        {"at 1 key",
         "input.txt:1: expected a key after \"key\" (back, tab, shift-tab, left, right, up, down, enter or "
         "space)"},
        {"at 1 key \"tab\"",
         "input.txt:1: expected a key after \"key\" (back, tab, shift-tab, left, right, up, down, "
         "enter or space), got \"tab\""},
        {"at 1 key tab now", "input.txt:1: unexpected \"now\" after the end of the command"},
        {"at 1 finger tap x", "input.txt:1: expected a finger number from 1 to 10 after \"finger\", got \"tap\""},
        {"at 1 finger", "input.txt:1: expected a finger number from 1 to 10 after \"finger\""},
        {"at 1 finger 0 tap x", "input.txt:1: expected a finger number from 1 to 10 after \"finger\", got \"0\""},
        {"at 1 finger 11 tap x", "input.txt:1: expected a finger number from 1 to 10 after \"finger\", got \"11\""},
        {"at 1 finger 1.5 tap x", "input.txt:1: expected a finger number from 1 to 10 after \"finger\", got \"1.5\""},
        {"at 1 finger 2", "input.txt:1: expected a command after the time (tap, press, move, release, drag or key)"},
        {"at 1 finger 2 key back", "input.txt:1: a key is no finger's (expected \"key\" without \"finger N\")"},
        {"at 1 tap \"open", "input.txt:1: unterminated quoted name (missing closing \")"},
        {"at 1 tap \"a\"b", "input.txt:1: expected a blank after the quoted name \"a\""},
        {"at 1 tap \"a\\nb\"", "input.txt:1: unknown escape \"\\n\" in a quoted name (expected \\\" or \\\\)"},
        // Times and places a player cannot reach; echoed words stay one safe line.
        {"at 1e300 tap x", "input.txt:1: seconds \"1e300\" lie beyond 1e7"},
        {"at 1 drag a to b over 1e12", "input.txt:1: seconds \"1e12\" lie beyond 1e7"},
        {"at 1 tap 1e30,0", "input.txt:1: point \"1e30,0\" lies beyond -1000 to 1000 world units"},
        {"at 1 \x1b[2Jjump x",
         "input.txt:1: unknown command \"\\x1b[2Jjump\" (expected tap, press, move, release, drag or key)"},
    };
    for (const auto& [line, message] : cases) EXPECT_EQ(errorOf(line), message);
}

TEST(InputScriptParse, CountsCommentAndBlankLinesAndKeepsOrder) {
    std::string error;
    auto s = parseInputScript("# warm-up\n\nat 0 tap a\r\n   # indented comment\nat 0 tap b\nat 2 key back\n",
                              "input.txt", error);
    ASSERT_TRUE(s) << error;
    // Must hold before the commands are indexed below.
    ASSERT_EQ(s->commands.size(), 3u);
    EXPECT_EQ(s->commands[0].line, 3);
    EXPECT_EQ(s->commands[0].target.object, "a");
    EXPECT_EQ(s->commands[1].line, 5);
    EXPECT_EQ(s->commands[1].target.object, "b");
    EXPECT_EQ(s->commands[2].line, 6);

    EXPECT_EQ(errorOf("at 1 tap a\n\nat 3 tap b\nat 2.5 tap c\n"),
              "input.txt:4: time 2.5 comes before the time of the command before it (3)");
}

// No line has been read at this point, so the message gives the path without a line number.
TEST(InputScriptParse, NamesAFileThatCannotBeOpened) {
    std::string error;
    EXPECT_FALSE(loadInputScript("/nonexistent/input.txt", error));
    EXPECT_EQ(error, "/nonexistent/input.txt: cannot open the input script");
}

// A folder would read as an empty script and a device without end; a script
// larger than any play-through is refused before it is read whole.
TEST(InputScriptParse, RefusesWhatIsNoShortTextFile) {
    testsupport::ScratchFolder dir;
    // One byte over the limit, the smallest size that is refused. Filled with '#' the file is a
    // single comment, so nothing but its size can be the reason.
    auto big = dir.write("big.txt", std::string(kMaxScriptBytes + 1, '#'));
    // The limit is written out in the last message, so a change of kMaxScriptBytes has to be made
    // here too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir.path().string(), dir.path().string() + ": not a regular file (an input script is a text file)"},
        {"/dev/zero", "/dev/zero: not a regular file (an input script is a text file)"},
        {big.string(), big.string() + ": larger than 1048576 bytes (an input script is a short text)"},
    };
    for (const auto& [file, message] : cases) {
        std::string error;
        EXPECT_FALSE(loadInputScript(file, error)) << file;
        EXPECT_EQ(error, message);
    }
}

#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class World;
class PointerDriver;

// A scripted player: one command a line, times in game seconds from the start
// of the run, in order (a time may repeat, never go back).
//
//   # comment; blank lines are ignored
//   at 1.5 tap btn1                 press this frame, release the next
//   at 2 press "Main Camera"        names with spaces are quoted ("a \"b\"" escapes)
//   at 2.2 move 1.5,-0.4            TARGET: an object name or x,y in world units
//   at 2.5 release
//   at 3 drag hammer to house over 0.5
//   at 3 drag hammer to 1,2 over 0.5
//   at 4 key back
//   at 5 key tab                    the keys of keyboard play (ScriptKey)
//   at 5 finger 2 press btn2        a finger of its own (1 to 10) beside the pointer
//
// An unquoted token of two numbers around a comma is a point; a quoted one is
// always a name.
struct InputTarget {
    std::string object;         // the object's name, when not a point
    std::optional<Vec2> point;  // world units
};

// The keys a script names after "key": the back key, and the keys that move
// the focus and press what it is on (the keyboard's names; Enter and Space
// both press).
struct ScriptKey {
    const char* name;
    std::optional<NavKey> key;  // none: the back key
};
inline constexpr ScriptKey kScriptKeys[] = {
    {"back", std::nullopt}, {"tab", NavKey::Next},    {"shift-tab", NavKey::Previous},
    {"left", NavKey::Left}, {"right", NavKey::Right}, {"up", NavKey::Up},
    {"down", NavKey::Down}, {"enter", NavKey::Press}, {"space", NavKey::Press},
};
// The name a script writes for `key` (the first of the table's that means it).
const char* scriptKeyName(NavKey key);

// The fingers a script may name besides its pointer: 1 to this.
inline constexpr int kScriptFingers = 10;

struct InputCommand {
    enum class Kind { Tap, Press, Move, Release, Drag, Back, Key };
    Kind kind = Kind::Tap;
    NavKey key = NavKey::Press;  // Key: which
    double at = 0;               // game seconds
    int line = 0;                // in the script's file, from 1
    std::string object;          // drag: the object dragged
    InputTarget target;          // tap, press, move: where; drag: where the object ends
    double over = 0;             // drag: seconds
    int finger = 0;              // 0: the pointer; 1 to kScriptFingers: that finger, a touch of its own
};

struct InputScript {
    std::string source;  // file name used in messages
    std::vector<InputCommand> commands;
};

// A script is a short text: one larger than this is refused.
inline constexpr size_t kMaxScriptBytes = 1 << 20;

// Parses a whole script; on the first bad line returns nothing and sets error
// to "SOURCE:LINE: what was expected". Times lie from 0 to 1e7 seconds,
// points within 1000 world units of the origin. loadInputScript refuses a
// file that is not a regular file (a folder, a FIFO, a device) or that is
// larger than kMaxScriptBytes.
std::optional<InputScript> parseInputScript(std::string_view text, const std::string& source, std::string& error);
std::optional<InputScript> loadInputScript(const std::filesystem::path& file, std::string& error);

// Plays a script into a PointerDriver: call apply() before every frame with
// that frame's time step, then take the driver's next() as the frame's input.
//
// A command is due once the game time before the frame has reached its time,
// so "at 0" acts in the first frame. On an object, tap, press and move aim at
// the centre of its collider (its position when it has none). A drag presses
// on the object, moves the pointer in even steps over its seconds so that the
// object's position (not the pointer) ends on the target, and releases in the
// frame after. The pointer and each finger are their own: a command for the
// one that is dragging takes the drag over and the drag stops moving; one
// for another leaves it going. A command whose object is missing reports one
// fault (source, line, object) and the run goes on.
class InputPlayer {
public:
    explicit InputPlayer(InputScript script);

    void apply(World& world, PointerDriver& pointer, double dt);
    bool finished() const;  // every command done, no drag or release pending

private:
    struct Drag {
        Vec2 start, end;
        double over = 0, elapsed = 0;
    };
    // What one pointer (the pointer, or one finger) has under way.
    struct Hand {
        bool releaseNext = false;
        std::optional<Drag> drag;
    };
    void run(const InputCommand& c, World& world, PointerDriver& pointer);
    static void advanceDrag(PointerDriver& pointer, int finger, Hand& hand, double dt);
    std::optional<Vec2> aim(const InputCommand& c, const InputTarget& t, World& world, const char* verb);
    void fault(World& world, const InputCommand& c, const std::string& what);

    InputScript script_;
    size_t next_ = 0;
    std::map<int, Hand> hands_;  // by finger, 0 the pointer
};

}  // namespace eng

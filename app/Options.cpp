/*
 * Turns the command line into an Options value, or into one line of error text. A single static
 * table holds a row for each option: its name, value pattern, help and setter. parseOptions looks
 * each argument up there and runs the row's setter, while usage and optionDocs read the same rows,
 * so a new row reaches the parser and the help together. A setter rejects a value by throwing Bad,
 * which parseOptions catches and turns into the error text. Rules about how options combine wait
 * until the last argument is read, since options may come in any order.
 */
#include "app/Options.h"

#include "engine/core/Strings.h"
#include "game/autoplay/KeyPlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

namespace app {

namespace {

// A value that failed: the reason, without the option's name.
struct Bad {
    // Reads on after the option's name and the quoted value, which parseOptions puts in front, so
    // it starts in lower case and has no full stop.
    std::string why;
};

// Throws Bad instead of returning an empty optional, so that a setter can use the number at once.
// The text in `what` has to read on after "expected ". Range checks stay with the callers.
template <class T>
T parseNumber(std::string_view s, const char* what) {
    if (auto v = eng::parseNumber<T>(s)) return *v;
    throw Bad{"expected " + std::string(what)};
}

// A run's length and frame time are bounded so that the frame count fits a
// long and single-precision game time moves every frame.
constexpr double kMaxSeconds = 1e7;      // about 115 days of game time
constexpr double kShortestFrame = 1e-6;  // a microsecond, the trace's resolution
// A switch's scan step: long enough for a child to see the ring and press,
// short enough that waiting for the next action does not bore.
constexpr double kShortestScan = 0.5, kLongestScan = 10;

// Sets only the lower bound. The upper one differs by option, so the setters add it: 1e7 for
// --seconds, 1 for --dt.
double positiveSeconds(std::string_view s) {
    double v = parseNumber<double>(s, "a number of seconds greater than 0");
    if (v <= 0) throw Bad{"expected a number of seconds greater than 0"};
    return v;
}

// A file or folder named on the command line: an empty name would silently
// mean "none" or "the default".
std::string path(std::string_view s, const char* what) {
    if (s.empty()) throw Bad{std::string("expected ") + what + ", got an empty name"};
    return std::string(s);
}

// Splits at commas and keeps the order: "a,b" gives a, then b. An empty name anywhere throws, so
// "", ",a", "a,,b" and "a," are all refused.
std::vector<std::string> nameList(std::string_view s) {
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        size_t comma = s.find(',', start);
        std::string_view name = s.substr(start, comma == std::string_view::npos ? s.npos : comma - start);
        if (name.empty()) throw Bad{"expected NAME[,NAME...] without empty names"};
        names.emplace_back(name);
        // The last name has no comma after it, so the loop ends here. After a trailing comma
        // `start` equals s.size(), which substr still accepts; it yields the empty name that is
        // refused above.
        if (comma == std::string_view::npos) return names;
        start = comma + 1;
    }
}

// Splits at the first colon, so the file name may contain further ones: "2:a:b.png" is frame 2 and
// file "a:b.png". With nothing after the colon, as in "2:", it throws before the frame number is
// read.
Screenshot screenshot(std::string_view s) {
    size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon + 1 >= s.size())
        throw Bad{"expected FRAME:FILE.png (for example 2:shot.png)"};
    long frame = parseNumber<long>(s.substr(0, colon), "FRAME:FILE.png with a frame number 0 or more");
    if (frame < 0) throw Bad{"expected FRAME:FILE.png with a frame number 0 or more"};
    return {frame, std::string(s.substr(colon + 1))};
}

unsigned long long seedNumber(std::string_view s) {
    return parseNumber<unsigned long long>(s, "a whole number 0 or more");
}

// Each side of a window or the headless surface: from a size a child can
// still play on to one that a surface can hold.
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;

// Splits at the first 'x': "1024x768" gives 1024 and 768. Both limits are inclusive, so 64x64 and
// 8192x8192 pass and 63x64 does not. Every failure gives the same message, since it names the form
// and the range together.
WindowSize windowSize(std::string_view s) {
    const std::string expected = "expected WIDTHxHEIGHT in pixels, each from " + std::to_string(kSmallestSide) +
                                 " to " + std::to_string(kLargestSide) + " (for example 1024x768)";
    size_t x = s.find('x');
    if (x == std::string_view::npos) throw Bad{expected};
    auto w = eng::parseNumber<int>(s.substr(0, x)), h = eng::parseNumber<int>(s.substr(x + 1));
    // The two tests for a missing number must come first: they keep the comparisons from
    // dereferencing an empty optional.
    if (!w || !h || *w < kSmallestSide || *h < kSmallestSide || *w > kLargestSide || *h > kLargestSide)
        throw Bad{expected};
    return {*w, *h};
}

// One row of the option table. `set` writes the parsed value into Options or throws Bad; for a
// flag it gets an empty view, which the flags' setters ignore.
struct OptionDef {
    const char* name;
    const char* value;  // nullptr: a flag
    const char* help;
    std::function<void(Options&, std::string_view)> set;
    const char* alias = nullptr;  // a short name ("-h"), which takes no inline value
};

// Built on the first call and kept until the program ends, so the pointers that findOption returns
// stay valid. The order of the rows is the order in --help and in optionDocs.
const std::vector<OptionDef>& optionDefs() {
    static const std::vector<OptionDef> table = {
        {"--headless", nullptr, "run without a window or audio device (fixed frame time; needs --seconds or --frames)",
         [](Options& o, std::string_view) { o.headless = true; }},
        {"--scene", "N", "start at build index N (the main menu runs its first frame before)",
         [](Options& o, std::string_view v) {
             int n = parseNumber<int>(v, "a build index 0 or more");
             if (n < 0) throw Bad{"expected a build index 0 or more"};
             o.scene = n;
         }},
        {"--seconds", "S", "stop after S game seconds",
         [](Options& o, std::string_view v) {
             o.seconds = positiveSeconds(v);
             // The field is already set when this throws. That does no harm, because parseOptions
             // then returns nothing and drops the half-filled Options; the --dt setter relies on
             // the same.
             if (*o.seconds > kMaxSeconds) throw Bad{"expected a number of seconds of at most 1e7"};
         }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, std::string_view v) {
             long n = parseNumber<long>(v, "a number of frames greater than 0");
             if (n <= 0) throw Bad{"expected a number of frames greater than 0"};
             o.frames = n;
         }},
        {"--dt", "S", "fixed frame time in seconds (default 1/60 headless; in a window the real time)",
         [](Options& o, std::string_view v) {
             o.fixedFrameTime = true;
             o.dt = positiveSeconds(v);
             if (o.dt > 1) throw Bad{"expected a frame time of at most 1 second"};
             if (o.dt < kShortestFrame) throw Bad{"expected a frame time of at least 1e-6 seconds"};
         }},
        {"--seed", "N", "seed of the game's random numbers (default 1)",
         [](Options& o, std::string_view v) {
             o.seed = seedNumber(v);
             // Kept apart from the number because "--seed 1" equals the default, and gateSeed must
             // tell a seed that was asked for from one that was not.
             o.seedGiven = true;
         }},
        {"--gate-seed", "N",
         "seed of the grown-up's gate's sums (default: new each launch in a window without --seed, else "
         "--seed's)",
         [](Options& o, std::string_view v) { o.gateSeed = seedNumber(v); }},
        {"--input", "FILE", "play the input script FILE (also in a window)",
         [](Options& o, std::string_view v) { o.input = path(v, "a file name"); }},
        {"--trace", "FILE", "write every event as a JSON line to FILE",
         [](Options& o, std::string_view v) { o.trace = path(v, "a file name"); }},
        {"--watch", "NAME[,NAME...]", "trace these objects' transform and sprite after every frame",
         [](Options& o, std::string_view v) {
             // Appends, so a repeated --watch adds to the earlier names instead of replacing them.
             for (auto& n : nameList(v)) o.watch.push_back(std::move(n));
         }},
        {"--screenshot", "N:FILE.png", "save frame N (from 0) as a PNG; may be repeated",
         [](Options& o, std::string_view v) { o.screenshots.push_back(screenshot(v)); }},
        {"--ads", "on|off", "draw the test advertisement cards (default off: no advertising network is linked)",
         [](Options& o, std::string_view v) {
             if (v != "on" && v != "off") throw Bad{"expected on or off"};
             o.ads = v == "on";
         }},
        {"--window", "WxH", "window (headless: surface) size in pixels",
         [](Options& o, std::string_view v) { o.window = windowSize(v); }},
        {"--fullscreen", nullptr, "open the window full screen (F11 switches back)",
         [](Options& o, std::string_view) { o.fullScreen = true; }},
        {"--parental-gate", "on|off",
         "a grown-up's check (a sum) before a link leaves the game, such as the store's (default on)",
         [](Options& o, std::string_view v) {
             if (v != "on" && v != "off") throw Bad{"expected on or off"};
             o.parentalGate = v == "on";
         }},
        {"--switch-scan", "on|off|S",
         "one-switch play: the focus ring steps to the next action every S seconds (on: 1.5)",
         [](Options& o, std::string_view v) {
             if (v == "on" || v == "off") {
                 // Zero is how Options says that there is no scanning. A typed "0" does not get
                 // here: it is parsed as a number below and refused for being under 0.5.
                 o.switchScan = v == "on" ? game::KeyPlay::kScanStep : 0;
                 return;
             }
             double s = parseNumber<double>(v, "on, off or seconds from 0.5 to 10");
             // Written as a negated "within range" so that a NaN is refused too: every comparison
             // with it is false.
             if (!(s >= kShortestScan && s <= kLongestScan)) throw Bad{"expected on, off or seconds from 0.5 to 10"};
             o.switchScan = s;
         }},
        {"--content", "DIR", "content folder with art/ and scenes/ (default: next to the executable)",
         [](Options& o, std::string_view v) { o.content = path(v, "a folder"); }},
        {"--autoplay", nullptr, "the game plays itself, menu to finale and on, as long as the run lasts",
         [](Options& o, std::string_view) { o.autoplay = true; }},
        {"--assist", "on|off", "the \"show me\" hand after 6 s without a touch (default on in a window)",
         [](Options& o, std::string_view v) {
             if (v != "on" && v != "off") throw Bad{"expected on or off"};
             // Storing false differs from leaving the optional empty: an explicit "off" holds in a
             // window, while an empty one lets assistOn() decide by headless.
             o.assist = v == "on";
         }},
        {"--record", "FILE", "write what the player does in the window to FILE as an input script",
         [](Options& o, std::string_view v) { o.record = path(v, "a file name"); }},
        {"--until-scene", "N", "end the run when build index N loads again after the first scene",
         [](Options& o, std::string_view v) {
             int n = parseNumber<int>(v, "a build index 0 or more");
             if (n < 0) throw Bad{"expected a build index 0 or more"};
             o.untilScene = n;
         }},
        {"--timing", nullptr, "report the time to the first presented frame on stderr",
         [](Options& o, std::string_view) { o.timing = true; }},
        {"--log", nullptr, "echo the game's debug log on stdout", [](Options& o, std::string_view) { o.log = true; }},
        {"--version", nullptr, "print the game's version and exit",
         [](Options& o, std::string_view) { o.version = true; }},
        {"--help", nullptr, "show this help and exit", [](Options& o, std::string_view) { o.help = true; }, "-h"},
    };
    return table;
}

// Matches the whole name or the alias, so a shortened "--head" is not found. Returns nullptr for
// an unknown name.
const OptionDef* findOption(std::string_view name) {
    for (const auto& s : optionDefs())
        if (name == s.name || (s.alias && name == s.alias)) return &s;
    return nullptr;
}

// The help's columns: the option and its value, then its help folded at
// word boundaries so that no line is wider than a terminal's 80 columns.
constexpr size_t kHelpColumn = 28;
constexpr size_t kHelpWidth = 80;

// Gives "  --frames N" for an option with a value and "  -h, --help" for a flag with an alias.
std::string optionColumn(const OptionDef& s) {
    std::string left = std::string("  ") + (s.alias ? std::string(s.alias) + ", " : "") + s.name;
    if (s.value) left += std::string(" ") + s.value;
    return left;
}

// The option's line: its help after `left`, folded at word boundaries into
// lines that start at the help column.
std::string foldedHelp(const std::string& left, std::string_view help) {
    // A left part shorter than 28 characters is padded to the help column. A longer one gets two
    // spaces, so its first help line starts further right, while the folded lines still start at
    // column 28.
    std::string text = left;
    if (text.size() < kHelpColumn)
        text.resize(kHelpColumn, ' ');
    else
        text += "  ";
    size_t column = text.size();
    bool lineEmpty = true;
    for (size_t at = 0; at < help.size();) {
        // For the last word find gives npos, which min turns into the end of the text; `at` then
        // passes the end and the loop stops.
        size_t end = std::min(help.find(' ', at), help.size());
        std::string_view word = help.substr(at, end - at);
        at = end + 1;
        // The 1 is the space before the word: at column 75 a word of 4 letters ends at 80 and
        // stays, one of 5 moves down. A word too long for any line is still placed on an empty
        // one, so no blank line comes out.
        if (!lineEmpty && column + 1 + word.size() > kHelpWidth) {
            text += "\n" + std::string(kHelpColumn, ' ');
            column = kHelpColumn;
            lineEmpty = true;
        }
        if (!lineEmpty) text += ' ';
        text += word;
        column += word.size() + (lineEmpty ? 0 : 1);
        lineEmpty = false;
    }
    return text + "\n";
}

}  // namespace

unsigned long long gateSeed(const Options& options, unsigned long long entropy) {
    // Tests whether the option was given, not its value, so --gate-seed 0 counts.
    if (options.gateSeed) return *options.gateSeed;
    return options.headless || options.seedGiven ? options.seed : entropy;
}

// Reads from left to right, starting after the program's name. A repeated option replaces its
// earlier value, except --watch and --screenshot, which collect theirs. `error` is written only
// when nothing is returned.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> inlineValue;
        // Only arguments that begin with "--" are split, and only at the first '=': "--trace=a=b"
        // gives the value "a=b". "-h=x" stays whole and so ends as an unknown option.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const OptionDef* def = findOption(arg);
        if (!def) {
            error = "unknown option " + eng::quote(argv[i]) + " (see --help)";
            return std::nullopt;
        }
        std::string_view value;
        // An inline value wins, even an empty one, which the setter then judges. Otherwise the
        // next argument is taken whatever it looks like, so "--scene -1" reaches the setter and
        // gets its message about the range.
        if (def->value) {
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < argc)
                value = argv[++i];
            else {
                error = std::string(def->name) + ": expected " + def->value;
                return std::nullopt;
            }
        } else if (inlineValue) {
            error = std::string(def->name) + " takes no value";
            return std::nullopt;
        }
        try {
            def->set(o, value);
        } catch (const Bad& b) {
            // Uses the table's name for the option, with the value quoted: for --frames 0 the
            // reason is "expected a number of frames greater than 0".
            error = std::string(def->name) + " " + eng::quote(value) + ": " + b.why;
            return std::nullopt;
        }
    }
    // Comes before the checks on combinations, so "--headless --help" is accepted without a limit.
    // A bad option anywhere on the line has already failed in the loop.
    if (o.help || o.version) return o;  // printed and done: nothing runs
    if (o.headless && !o.seconds && !o.frames) {
        error = "--headless needs --seconds S or --frames N (a run without a window would never end)";
        return std::nullopt;
    }
    // path() refuses empty names, so input and record are empty here only when their options were
    // not given.
    if (o.autoplay && !o.input.empty()) {
        error = "--autoplay and --input both play the game: give one of them";
        return std::nullopt;
    }
    if (o.headless && o.fullScreen) {
        error = "--fullscreen opens the window full screen: it cannot be used with --headless";
        return std::nullopt;
    }
    if (o.headless && !o.record.empty()) {
        error = "--record writes what the player does in a window: it cannot be used with --headless";
        return std::nullopt;
    }
    return o;
}

// Builds the text from the table on each call, one folded entry per row between the fixed head and
// the exit statuses.
std::string usage() {
    std::string text =
        "usage: housebuild [options]\n"
        "Runs the house-building game in a window, or headless for automation.\n\n";
    for (const auto& s : optionDefs()) text += foldedHelp(optionColumn(s), s.help);
    text +=
        "\nExit status: 0 done (limit reached, the game quit or the window closed),\n"
        "1 error, 2 bad option.\n";
    return text;
}

// Copies the rows into strings that the caller owns. A null value or alias becomes an empty
// string, since a std::string must not be made from a null pointer.
std::vector<OptionDoc> optionDocs() {
    std::vector<OptionDoc> docs;
    for (const auto& s : optionDefs()) docs.push_back({s.name, s.value ? s.value : "", s.help, s.alias ? s.alias : ""});
    return docs;
}

}  // namespace app

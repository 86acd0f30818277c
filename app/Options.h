#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// A window's (or the headless surface's) size in pixels.
struct WindowSize {
    int width = 0, height = 0;
};

struct Screenshot {
    long frame = 0;    // the Nth frame stepped, from 0
    std::string file;  // PNG
};

// The command line of housebuild (README.md, "Running and automating housebuild", is the reference).
struct Options {
    bool headless = false;
    std::optional<int> scene;       // --scene N: start at this build index after the menu's first frame
    std::optional<double> seconds;  // stop after this much game time
    std::optional<long> frames;     // stop after this many frames
    double dt = 1.0 / 60.0;         // headless frame time
    unsigned long long seed = 1;
    bool seedGiven = false;  // --seed was on the command line
    // --gate-seed: the seed of the grown-up's gate's questions alone; see gateSeed().
    std::optional<unsigned long long> gateSeed;
    std::string input;  // input script
    std::string trace;  // JSON lines
    std::vector<std::string> watch;
    std::vector<Screenshot> screenshots;
    // The test advertisement cards. Off unless asked for: the desktop and the
    // page link no advertising network, so a player sees no advertisement;
    // the ads manager's calls are made and traced either way.
    bool ads = false;
    std::string content;            // content folder (art/, scenes/); empty: found next to the executable
    bool timing = false;            // report the time to the first presented frame on stderr
    bool log = false;               // echo the debug log on stdout
    bool autoplay = false;          // the game plays itself through what the player can do now
    std::optional<bool> assist;     // the "show me" hand; default: on in a window, off headless
    std::string record;             // write what the player does in the window as an input script
    std::optional<int> untilScene;  // end the run once a later load of this build index has taken effect
    // --window: the window's size, and headless the surface's; without it a
    // window takes a share of the display, headless 1280 x 720.
    std::optional<WindowSize> window;
    bool fullScreen = false;
    // A grown-up's check before every link that leaves the game (the store's
    // pages); off opens them at once.
    bool parentalGate = true;
    double switchScan = 0;  // one-switch play: seconds the focus ring rests on each action; 0: no scanning
    bool help = false;      // --help, -h: print the help and exit
    bool version = false;   // --version: print the version and exit
    // The fixed frame time in a window too (--dt given, or the page's `dt`),
    // so that a run there is the same frame for frame as headless.
    bool fixedFrameTime = false;

    bool assistOn() const { return assist.value_or(!headless); }
};

// The seed of the grown-up's gate's questions. --gate-seed when given;
// else, in a window without --seed, `entropy` (a new number each launch), so
// that a child who watched a grown-up answer once cannot learn the answer;
// else --seed's, so that headless runs and seeded runs stay the same.
unsigned long long gateSeed(const Options& options, unsigned long long entropy);

// Parses argv; on a bad option returns nothing and sets error to one line.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

// The --help text.
std::string usage();

// One row of the option table, as --help shows it (the manual page is made from these too).
struct OptionDoc {
    std::string name;   // "--frames"
    std::string value;  // "N"; empty for a flag
    std::string help;   // one sentence, without its full stop
    std::string alias;  // a short name ("-h"); empty when there is none
};
std::vector<OptionDoc> optionDocs();

}  // namespace app

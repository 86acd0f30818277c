// housebuild run as a CI job runs it: headless, with a small content folder
// made per test (and the game's own content where it has a scene 0).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/BuildInfo.h"
#include "engine/core/Random.h"
#include "game/framework/GateCheck.h"
#include "tests/support/ScratchFolder.h"

#ifndef HOUSEBUILD_EXE
// Runs the housebuild program as a child process and checks its exit status, its two output
// streams and the files it leaves behind. The fixture writes a small content folder into a scratch
// folder, a shell command runs the program from there, and the helpers then read back the trace
// lines or a PNG header. Trace events are filtered by kind before they are counted or compared.
// The last two tests run the game's own content instead and skip when the scene they need is
// absent. Without HOUSEBUILD_EXE, a single skipped test takes the place of all this.
TEST(Executable, NotBuilt) { GTEST_SKIP() << "housebuild is not built in this configuration"; }
#else

using nlohmann::json;

namespace {

// The status stays -1 unless the command exited normally, so a crash by signal can match neither
// success nor one of the expected error codes.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Inside single quotes the shell treats only the quote itself as special, so each one closes the
// string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'. Newlines and escape
// characters in an argument pass through unchanged.
std::string shellQuoted(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// A file that cannot be opened reads as an empty string, so callers cannot tell a missing file
// from an empty one.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// env: "NAME=value ..." put before the command.
Outcome housebuild(const testsupport::ScratchFolder& dir, const std::vector<std::string>& args,
                   const std::string& env = "") {
    // The cd makes relative names such as t.jsonl land in the scratch folder, so a relative
    // HOUSEBUILD_EXE would be looked up there too. env stays unquoted so that the shell can split
    // it and expand variables; that also lets a caller put a command such as timeout in front.
    std::string cmd = "cd " + shellQuoted(dir.path().string()) + " && " + env + " " + shellQuoted(HOUSEBUILD_EXE);
    for (const auto& a : args) cmd.append(" ").append(shellQuoted(a));  // not " " + …: a false -Wrestrict at -O3
    // Both files are overwritten by the next run in the same folder, so the output has to be read
    // before then. Input from /dev/null keeps the program from waiting on a terminal.
    cmd += " >out.txt 2>err.txt </dev/null";
    // std::system returns a wait status, not an exit code: an exit with 2 has to be unpacked with
    // WEXITSTATUS before it compares equal to 2.
    int raw = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(dir.path() / "out.txt");
    r.err = readFile(dir.path() / "err.txt");
    return r;
}

// The size in a PNG file's header; 0 x 0 when it is no PNG.
struct Png {
    uint32_t width = 0, height = 0;
};
Png pngSize(const std::filesystem::path& file) {
    std::string png = readFile(file);
    // 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type, and 4 each for
    // width and height. A shorter file is rejected here, so the reads below stay inside the
    // string.
    if (png.size() < 24 || png.substr(0, 8) != std::string("\x89PNG\r\n\x1a\n", 8)) return {};
    // PNG stores its integers with the high byte first: the bytes 00 00 02 D0 give 2 * 256 + 208 =
    // 720.
    auto be32 = [&](size_t at) {
        // Goes through unsigned char because plain char may be signed: the D0 of 720 would
        // otherwise widen to FFFFFFD0 and spoil the upper bytes.
        auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(png[at + i])); };
        return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
    };
    return {be32(16), be32(20)};  // IHDR
}

// Expects one JSON value per line. A line cut short makes json::parse throw, which fails the test;
// an empty or missing file gives no events.
std::vector<json> traceOf(const std::filesystem::path& file) {
    std::vector<json> r;
    std::istringstream in(readFile(file));
    for (std::string l; std::getline(in, l);) r.push_back(json::parse(l));
    return r;
}

// Keeps the order of the trace, which the tests rely on when they index the result. Each trace
// line must hold an "event" key, since operator[] on a const json does not check for a missing
// one.
std::vector<json> only(const std::vector<json>& trace, const std::string& event) {
    std::vector<json> r;
    for (const auto& j : trace)
        if (j["event"] == event) r.push_back(j);
    return r;
}

// A content folder with one frame of art and two scenes.
void writeContent(const testsupport::ScratchFolder& dir) {
    // The path below art without its extension is the name by which scenes refer to the frame:
    // test/box.
    dir.write("content/art/test/box.svg",
              R"(<svg width="100" height="100"><rect width="100" height="100" fill="#c33"/></svg>)");
    dir.write("content/scenes/00-menu.json", R"({
        "buildIndex": 0,
        "objects": [
            { "name": "Main Camera", "pos": [0, 0, -10], "camera": {} },
            { "name": "box", "pos": [1, 0.5], "sprite": { "frame": "test/box", "order": 3 },
              "collider": { "size": [1, 1] } }
        ]
    })");
    dir.write("content/scenes/01-level.json", R"({
        "buildIndex": 1,
        "objects": [ { "name": "crate", "pos": [-1, 0], "sprite": { "frame": "test/box" } } ]
    })");
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder and freshly
// written content, and may change or delete files freely.
class Executable : public ::testing::Test {
protected:
    void SetUp() override { writeContent(dir); }
    // Puts the common options in front of the test's own. Tests that need a window, another
    // content folder or an environment call housebuild directly.
    Outcome run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--content", (dir.path() / "content").string()});
        return housebuild(dir, args);
    }
    // A menu of one button that sends "hit" to itself on release, and an input script.
    void writeButtonMenu(const std::string& script) {
        // Replaces the menu that SetUp wrote, so it has to be called before the program starts.
        // The art and the level stay as they were.
        dir.write("content/scenes/00-menu.json", R"({
            "buildIndex": 0,
            "objects": [ { "name": "btn", "pos": [1, 0.5], "sprite": { "frame": "test/box" }, "collider": { "size": [1, 1] },
                           "behaviours": [ { "class": "SprelButton", "targetObject": "btn", "TouchUp": "hit" } ] } ]
        })");
        dir.write("input.txt", script);
    }
    testsupport::ScratchFolder dir;
};

}  // namespace

TEST_F(Executable, TracesTheFirstSceneAndStopsAfterTheFramesAsked) {
    // No scene holds a "ghost", so that name covers the watch lines of an absent object.
    Outcome r = run({"--frames", "10", "--trace", "t.jsonl", "--watch", "box,ghost"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = traceOf(dir.path() / "t.jsonl");
    auto scenes = only(trace, "scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[0]["frame"], 0);
    auto watches = only(trace, "watch");
    ASSERT_EQ(watches.size(), 20u);  // two names, ten frames
    // Lines come in the order of the names within each frame, so box has the even indices and
    // ghost the odd ones. The time is that at the end of the frame: frame 0 already shows 1/60 s.
    // Position and scale are filled out to three numbers.
    EXPECT_EQ(watches[0], json::parse(R"({"frame":0,"t":0.016667,"event":"watch","object":"box",
        "pos":[1,0.5,0],"rot":[0,0,0],"scale":[1,1,1],"color":[1,1,1,1],"order":3})"));
    EXPECT_EQ(watches[1]["missing"], true);
    EXPECT_EQ(watches.back()["frame"], 9);
}

TEST_F(Executable, SecondsCountGameTimeAtTheFrameTimeAsked) {
    Outcome r = run({"--seconds", "1", "--dt", "0.1", "--trace", "t.jsonl", "--watch", "box"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto watches = only(traceOf(dir.path() / "t.jsonl"), "watch");
    // 1 s at 0.1 s a frame is ten frames. Ten single-precision steps of 0.1 add up to slightly
    // more than 1, which the trace's six decimals round to exactly 1.0.
    ASSERT_EQ(watches.size(), 10u);
    EXPECT_EQ(watches.back()["t"], 1.0);
}

TEST_F(Executable, TimeIsTheSumOfTheFrameTimesInSinglePrecision) {
    Outcome r = run({"--frames", "248", "--trace", "t.jsonl", "--watch", "box"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto watches = only(traceOf(dir.path() / "t.jsonl"), "watch");
    ASSERT_EQ(watches.size(), 248u);
    EXPECT_EQ(watches[29]["t"], 0.5);
    // Exact arithmetic would give 248 / 60 = 4.133333. The last digit differs only because of
    // single precision, so this line catches a change to a double sum; at 30 frames above, both
    // would round to 0.5.
    EXPECT_EQ(watches[247]["t"], 4.133334);  // 248 * 0.016666668, as the trace's reference says
}

TEST_F(Executable, SceneOptionLoadsTheLevelAfterTheMenusFirstFrame) {
    Outcome r = run({"--scene", "1", "--frames", "3", "--trace", "t.jsonl", "--watch", "box,crate"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = traceOf(dir.path() / "t.jsonl");
    auto scenes = only(trace, "scene");
    // The menu is loaded even when another scene is asked for, so two scene events are expected,
    // with the level second.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["index"], 0);
    EXPECT_EQ(scenes[1]["index"], 1);
    EXPECT_EQ(scenes[1]["frame"],
              1);  // between frames 0 and 1: the next frame's number, the time at the end of frame 0
    EXPECT_EQ(scenes[1]["t"], 0.016667);
    auto loads = only(trace, "load");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], json::parse(R"({"frame":1,"t":0.016667,"event":"load","index":1})"));
    auto watches = only(trace, "watch");
    // Two names over three frames: frame f has its box at index 2f and its crate at 2f + 1. Box
    // and crate swap between present and missing as the level replaces the menu.
    ASSERT_EQ(watches.size(), 6u);
    EXPECT_FALSE(watches[0].contains("missing"));  // frame 0: the menu's box
    EXPECT_EQ(watches[1]["missing"], true);
    EXPECT_EQ(watches[2]["missing"], true);  // frame 1: the level
    EXPECT_EQ(watches[3]["pos"], json::parse("[-1,0,0]"));
}

TEST_F(Executable, InputScriptFaultsAreTracedAndTheRunGoesOn) {
    dir.write("input.txt", "# a player who misses\nat 0 tap ghost\nat 0.05 drag box to -1,-1 over 0.05\n");
    Outcome r = run({"--frames", "10", "--input", "input.txt", "--trace", "t.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto faults = only(traceOf(dir.path() / "t.jsonl"), "fault");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0]["text"], "input.txt:2: tap: no active object named \"ghost\"");
    EXPECT_NE(r.err.find("input.txt:2: tap: no active object named \"ghost\""), std::string::npos) << r.err;
}

TEST_F(Executable, ATapReachesTheGamesSpriteButton) {
    writeButtonMenu("at 0.1 tap btn\n");
    // 60 frames are one second, which leaves 0.9 s after the tap for the button to send its
    // message.
    Outcome r = run({"--frames", "60", "--input", "input.txt", "--trace", "t.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The button sends its release method to a target without one: the game says so.
    auto logs = only(traceOf(dir.path() / "t.jsonl"), "log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0]["text"], "error: message \"hit\" to \"btn\" has no receiver");
    // The whole of the error output is compared, so a second message or a stray warning fails the
    // test as well.
    EXPECT_EQ(r.err, "error: message \"hit\" to \"btn\" has no receiver\n");
}

// The window path (SDL's invisible offscreen display, asked for by name):
// real frame times, the script's pointer merged with the window's.
TEST_F(Executable, AWindowRunPlaysTheScriptAndEndsAfterTheSecondsAsked) {
    writeButtonMenu("at 0 tap btn\n");
    Outcome r =
        housebuild(dir,
                   {"--content", (dir.path() / "content").string(), "--seconds", "0.4", "--input", "input.txt",
                    "--trace", "t.jsonl", "--watch", "btn", "--screenshot", "2:w.png"},
                   // The display drivers are unloaded before a leak check could name what they kept.
                   "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"");
    ASSERT_EQ(r.status, 0) << r.err;
    auto trace = traceOf(dir.path() / "t.jsonl");
    auto watches = only(trace, "watch");
    ASSERT_GE(watches.size(), 3u);
    // The run ends once game time is within 1e-6 of the seconds asked; the
    // trace gives times to 1e-6, rounded.
    EXPECT_GE(watches.back()["t"].get<double>(), 0.4 - 1.5e-6);
    EXPECT_LT(watches.back()["t"].get<double>(), 0.4 + 0.1);  // the last frame time is at most 0.1 s
    // The button's release message, once its press has played.
    auto logs = only(trace, "log");
    ASSERT_EQ(logs.size(), 1u) << r.err;
    EXPECT_EQ(logs[0]["text"], "error: message \"hit\" to \"btn\" has no receiver");
    // Without --window the window takes three quarters of the display (SDL's
    // offscreen display is 1024 x 768), at 16:9.
    Png shot = pngSize(dir.path() / "w.png");
    EXPECT_EQ(shot.width, 768u);
    EXPECT_EQ(shot.height, 432u);
}

TEST_F(Executable, ABadInputScriptStopsBeforeTheRunWithItsLine) {
    // The first line is valid and would act at time 0; only the second lacks its "over" part. A
    // faulty script ends with status 1, whereas a faulty option gives 2.
    dir.write("input.txt", "at 0 tap box\nat 1 drag box to 0,0\n");
    Outcome r = run({"--frames", "10", "--input", "input.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "housebuild: input.txt:2: expected \"over SECONDS\" after drag target\n");
}

TEST_F(Executable, ScreenshotWritesAPngOfTheFrameAsked) {
    // The option may be repeated, each with its own frame and file. Frames count from 0, so 4 is
    // the last one of five.
    Outcome r = run({"--frames", "5", "--screenshot", "2:x.png", "--screenshot", "4:y.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"x.png", "y.png"}) {
        Png shot = pngSize(dir.path() / name);
        EXPECT_EQ(shot.width, 1280u) << name;  // the offscreen surface's size
        EXPECT_EQ(shot.height, 720u) << name;
    }
}

TEST_F(Executable, AScreenshotPastTheEndIsAnError) {
    // Frame 3 would be the fourth, one past the end of a run of three. The option itself is well
    // formed, so the status is 1 and not the 2 of a bad option.
    Outcome r = run({"--frames", "3", "--screenshot", "3:late.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "housebuild: --screenshot 3:late.png: the run ended after 3 frames (0 to 2)\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "late.png"));
}

TEST_F(Executable, BadContentIsOneClearMessage) {
    // The folder is given as a relative name so that the message can be compared in full, without
    // the scratch folder's path in it.
    Outcome missing = housebuild(dir, {"--headless", "--frames", "1", "--content", "nowhere"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "housebuild: art folder not found: nowhere/art\n");

    Outcome noLevel = run({"--frames", "1", "--scene", "7"});
    EXPECT_EQ(noLevel.status, 1);
    EXPECT_NE(noLevel.err.find("--scene 7: no scene with that build index"), std::string::npos) << noLevel.err;

    // No scene uses this drawing, yet it must stop the run: a broken file anywhere in the art
    // counts.
    dir.write("content/art/test/broken.svg", "<png/>");
    Outcome badArt = run({"--frames", "1"});
    EXPECT_EQ(badArt.status, 1);
    EXPECT_NE(badArt.err.find("broken.svg: no root <svg> element"), std::string::npos) << badArt.err;
    // Taken away again so that the next run meets only the fault it is meant to show.
    std::filesystem::remove(dir.path() / "content/art/test/broken.svg");

    // A frame that a scene names and the art lacks stops the game before its first frame.
    std::filesystem::remove(dir.path() / "content/art/test/box.svg");
    Outcome missingArt = run({"--frames", "1", "--trace", "t.jsonl"});
    EXPECT_EQ(missingArt.status, 1);
    // Both scenes are reported, though the run would play only the menu: missing frames are looked
    // for in all scenes, and one fault does not hide the next.
    EXPECT_EQ(missingArt.err,
              "housebuild: content/scenes/00-menu.json:5: object \"box\", sprite: field \"frame\": no frame "
              "\"test/box\" in the art (no test/box.svg)\n"
              "housebuild: content/scenes/01-level.json:3: object \"crate\", sprite: field \"frame\": no frame "
              "\"test/box\" in the art (no test/box.svg)\n");
    // Holds both for a trace file that was opened but got no events and for one never created, as
    // readFile gives an empty string for either.
    EXPECT_EQ(readFile(dir.path() / "t.jsonl"), "");
    // Brings back box.svg; without it, the missing frame would come up again beside the scene
    // fault tested next.
    writeContent(dir);

    dir.write("content/scenes/01-level.json", R"({ "buildIndex": 1, "objects": [ { "pos": [0, 0] } ] })");
    Outcome badScene = run({"--frames", "1"});
    EXPECT_EQ(badScene.status, 1);
    EXPECT_EQ(badScene.err, "housebuild: content/scenes/01-level.json:1: objects[0]: missing \"name\"\n");
}

// Half of a character's file gave exit 0 and a character without a head.
TEST_F(Executable, AnArtFileCutShortIsRefusedAtTheStartWithItsName) {
    std::string whole = readFile(std::string(HB_CONTENT_DIR) + "/art/menu/char.svg");
    ASSERT_GT(whole.size(), 1000u);
    dir.write("content/art/test/char.svg", whole.substr(0, whole.size() / 2));
    Outcome r = run({"--frames", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.err.find("/content/art/test/char.svg: line 20: the file ends inside the tag <rect> (is it cut short?)\n"),
        std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

constexpr const char* kWindowSizes = "expected WIDTHxHEIGHT in pixels, each from 64 to 8192 (for example 1024x768)";

TEST_F(Executable, ABadOptionIsOneMessageAndExitStatus2) {
    const std::vector<std::pair<std::vector<std::string>, std::string> > cases = {
        {{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
        {{"--frames"}, "--frames: expected N"},
        {{"--frames", "0"}, "--frames \"0\": expected a number of frames greater than 0"},
        {{"--seconds", "soon"}, "--seconds \"soon\": expected a number of seconds greater than 0"},
        {{"--ads", "maybe"}, "--ads \"maybe\": expected on or off"},
        {{"--screenshot", "x.png"}, "--screenshot \"x.png\": expected FRAME:FILE.png (for example 2:shot.png)"},
        {{"--watch", "a,,b"}, "--watch \"a,,b\": expected NAME[,NAME...] without empty names"},
        {{"--headless"}, "--headless needs --seconds S or --frames N (a run without a window would never end)"},
        {{"--timing=yes"}, "--timing takes no value"},
        {{"--assist", "sometimes"}, "--assist \"sometimes\": expected on or off"},
        {{"--until-scene", "-1"}, "--until-scene \"-1\": expected a build index 0 or more"},
        {{"--seed", "-1"}, "--seed \"-1\": expected a whole number 0 or more"},
        {{"--gate-seed", "-1"}, "--gate-seed \"-1\": expected a whole number 0 or more"},
        {{"--gate-seed", "1e3"}, "--gate-seed \"1e3\": expected a whole number 0 or more"},
        {{"--gate-seed", "18446744073709551616"},
         "--gate-seed \"18446744073709551616\": expected a whole number 0 or more"},
        {{"--gate-seed"}, "--gate-seed: expected N"},
        {{"--record", ""}, "--record \"\": expected a file name, got an empty name"},
        // Two players at once, or a recording of nobody.
        {{"--autoplay", "--input", "x.input"}, "--autoplay and --input both play the game: give one of them"},
        {{"--headless", "--frames", "1", "--record", "r.input"},
         "--record writes what the player does in a window: it cannot be used with --headless"},
        // Numbers that would overflow the frame count or stop game time.
        {{"--seconds", "1e20"}, "--seconds \"1e20\": expected a number of seconds of at most 1e7"},
        {{"--dt", "1e-300"}, "--dt \"1e-300\": expected a frame time of at least 1e-6 seconds"},
        {{"--dt", "1e-46"}, "--dt \"1e-46\": expected a frame time of at least 1e-6 seconds"},
        // An empty name would quietly mean "none" or "the default".
        {{"--content", ""}, "--content \"\": expected a folder, got an empty name"},
        {{"--trace="}, "--trace \"\": expected a file name, got an empty name"},
        {{"--input", ""}, "--input \"\": expected a file name, got an empty name"},
        {{"--bogus\n\x1b[2J"}, "unknown option \"--bogus\\n\\x1b[2J\" (see --help)"},
        // A window's size: two whole numbers of pixels that a surface can hold.
        {{"--window", "1024"}, "--window \"1024\": " + std::string(kWindowSizes)},
        {{"--window", "1024x"}, "--window \"1024x\": " + std::string(kWindowSizes)},
        {{"--window", "63x768"}, "--window \"63x768\": " + std::string(kWindowSizes)},
        {{"--window", "1024x8193"}, "--window \"1024x8193\": " + std::string(kWindowSizes)},
        {{"--window", "-1024x768"}, "--window \"-1024x768\": " + std::string(kWindowSizes)},
        {{"--window", "1024.5x768"}, "--window \"1024.5x768\": " + std::string(kWindowSizes)},
        {{"--window", "1024X768"}, "--window \"1024X768\": " + std::string(kWindowSizes)},
        {{"--headless", "--frames", "1", "--fullscreen"},
         "--fullscreen opens the window full screen: it cannot be used with --headless"},
    };
    for (const auto& [args, message] : cases) {
        Outcome r = housebuild(dir, args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.err, "housebuild: " + message + "\n");
    }
}

// --help and -h print the same help, no line wider than a terminal;
// --version the version of project(). Both exit 0 and run nothing, whatever
// else the command line holds.
TEST_F(Executable, HelpAndVersionArePrintedAndRunNothing) {
    Outcome help = housebuild(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot N:FILE.png"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("  -h, --help "), std::string::npos) << help.out;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    Outcome h = housebuild(dir, {"-h"});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, help.out);

    for (const auto& args : std::vector<std::vector<std::string> >{{"--version"}, {"--headless", "--version"}}) {
        Outcome v = housebuild(dir, args);
        EXPECT_EQ(v.status, 0) << v.err;
        EXPECT_EQ(v.out, std::string("housebuild ") + app::kVersion + "\n");
        EXPECT_EQ(v.err, "");
    }
    EXPECT_TRUE(std::regex_match(std::string(app::kVersion), std::regex(R"([0-9]+\.[0-9]+\.[0-9]+)")));
    for (const char* shape : {"  --window WxH ", "  --fullscreen ", "  --gate-seed N "})
        EXPECT_NE(help.out.find(shape), std::string::npos) << shape;
}

// Headless, --window sizes the surface: a tablet's screenshot is 1024 x 768,
// and the trace says what it shows, the stage's width and more above and below.
TEST_F(Executable, AWindowSizeShapesTheHeadlessSurfaceAndTheTracedView) {
    Outcome r = run({"--window", "1024x768", "--frames", "3", "--screenshot", "2:tablet.png", "--trace", "t.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    Png shot = pngSize(dir.path() / "tablet.png");
    EXPECT_EQ(shot.width, 1024u);
    EXPECT_EQ(shot.height, 768u);
    auto views = only(traceOf(dir.path() / "t.jsonl"), "view");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]["frame"], 0);
    EXPECT_NEAR(views[0]["left"].get<double>(), -5.689, 1e-3);
    EXPECT_NEAR(views[0]["right"].get<double>(), 5.689, 1e-3);
    EXPECT_NEAR(views[0]["bottom"].get<double>(), -4.267, 1e-3);
    EXPECT_NEAR(views[0]["top"].get<double>(), 4.267, 1e-3);
}

// What could not be written or read ends the run with exit 1 and one line,
// never with a success that lost the trace, the picture or the script.
TEST_F(Executable, FailuresAreNeverReportedAsSuccess) {
    ::mkfifo((dir.path() / "fifo").c_str(), 0600);
    // A folder and a FIFO stand in for input names that exist but are not regular files. Opening
    // them or reading them would fail late or hang.
    std::filesystem::create_directories(dir.path() / "folder");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // On Linux, /dev/full can be opened but refuses each write for lack of space, so these cases
    // reach the error at writing time and not at opening.
    const std::vector<Case> cases = {
        {{"--frames", "3", "--trace", "/dev/full"}, "/dev/full: cannot write the trace file (a write failed)"},
        {{"--frames", "3", "--screenshot", "1:/dev/full"},
         "--screenshot 1:/dev/full: screenshot \"/dev/full\": cannot write the PNG: No space left on device"},
        {{"--frames", "3", "--input", "folder"}, "folder: not a regular file (an input script is a text file)"},
        {{"--frames", "3", "--input", "/dev/zero"}, "/dev/zero: not a regular file (an input script is a text file)"},
        {{"--frames", "3", "--input", "fifo"}, "fifo: not a regular file (an input script is a text file)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--content", (dir.path() / "content").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A FIFO that were opened would wait for a writer for ever.
        Outcome r = housebuild(dir, args, "timeout 60");
        // The first two arguments are --frames 3 in each case, so index 2 is the option under
        // test.
        EXPECT_EQ(r.status, 1) << c.args[2];
        EXPECT_EQ(r.err, "housebuild: " + c.err + "\n");
    }
}

// Refusals echoed values of 100 KB and more, whole. Each now quotes at most
// 200 characters of the value and says how long it was.
TEST_F(Executable, ARefusalQuotesAtMost200CharactersOfAValue) {
    const std::string huge(100000, 'A'), shown = std::string(200, 'A') + "\u2026\" (100000 bytes)";
    auto writeLevel = [&](const std::string& object) {
        dir.write("content/scenes/01-level.json", R"({ "buildIndex": 1, "objects": [ )" + object + " ] }");
    };
    struct Case {
        const char* what;
        std::function<void()> write;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"an option's value", [] {}, {"--frames", huge}, 2, "housebuild: --frames \"" + shown + ": expected "},
        {"an unknown option",
         [] {},
         {"--" + huge},
         2,
         "housebuild: unknown option \"--" + std::string(198, 'A') + "\u2026\" (100002 bytes)"},
        {"an input script's word",
         [&] { dir.write("in.input", "at 1 " + huge + "\n"); },
         {"--frames", "1", "--input", "in.input"},
         1,
         "housebuild: in.input:1: unknown command \"" + shown},
        {"an input script's object",
         [&] { dir.write("in.input", "at 0 tap \"" + huge + "\"\n"); },
         {"--frames", "2", "--input", "in.input"},
         0,
         "fault: in.input:1: tap: no active object named \"" + shown},
        {"an art file's width",
         [&] { dir.write("content/art/test/wide.svg", "<svg width=\"" + huge + "\" height=\"1\"/>"); },
         {"--frames", "1"},
         1,
         "wide.svg: width \"" + shown + " is not a positive size in px"},
        {"an object's name",
         [&] { writeLevel("{ \"name\": \"" + huge + "\", \"bogus\": 1 }"); },
         {"--frames", "1"},
         1,
         "01-level.json:1: object \"" + shown + ": unknown key \"bogus\""},
        {"a key",
         [&] { writeLevel("{ \"name\": \"a\", \"" + huge + "\": 1 }"); },
         {"--frames", "1"},
         1,
         "01-level.json:1: object \"a\": unknown key \"" + shown},
        {"a field's value",
         [&] { writeLevel("{ \"name\": \"a\", \"rot\": \"" + huge + "\" }"); },
         {"--frames", "1"},
         1,
         "object \"a\": field \"rot\": expected degrees about z or [x, y, z], got \"" + std::string(199, 'A') +
             "\u2026 (100002 bytes)"},
        {"a text the parser stopped in",
         [&] { writeLevel("{ \"name\": \"" + huge + "\u0001\" }"); },
         {"--frames", "1"},
         1,
         "must be escaped to \\u0001; last read: '\"" + std::string(199, 'A') + "\u2026 (1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeContent(dir);
        std::filesystem::remove(dir.path() / "content/art/test/wide.svg");
        c.write();
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err.substr(0, 400);
        EXPECT_LT(r.err.size(), 600u) << r.err.substr(0, 400);
    }
}

// A name from a scene file is echoed as one line with its control characters escaped.
TEST_F(Executable, ControlCharactersFromTheContentNeverReachTheTerminal) {
    // The JSON escapes become a real escape character, bell and newline once parsed, and they sit
    // in a key, which the error message has to quote.
    dir.write("content/scenes/01-level.json",
              "{ \"buildIndex\": 1, \"objects\": [ { \"name\": \"crate\", "
              "\"\\u001b]0;owned\\u0007\\nfault: fake\": 1 } ] }");
    Outcome r = run({"--frames", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    // The one newline allowed is that at the end of the message. If the newline in the key came
    // through raw, the count would be 2 and "fault: fake" would look like a message of its own.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("unknown key \"\\x1b]0;owned\\x07\\nfault: fake\""), std::string::npos) << r.err;
}

TEST(GameContent, TheMainMenuStartsHeadless) {
    bool hasMenu = false;
    // A file name that starts with "00-" is taken as the sign of scene 0; the buildIndex inside
    // the file is not read here.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(HB_CONTENT_DIR) / "scenes"))
        hasMenu = hasMenu || e.path().filename().string().starts_with("00-");
    if (!hasMenu) GTEST_SKIP() << "no scene 0 in content/scenes yet";
    testsupport::ScratchFolder dir;
    // No --content is given, so this run also depends on the program finding the game's content by
    // itself.
    Outcome r = housebuild(dir, {"--headless", "--frames", "10", "--trace", "t.jsonl"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto scenes = only(traceOf(dir.path() / "t.jsonl"), "scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes[0]["index"], 0);
}

// Level 1 opens with the interstitial. No card is drawn unless asked for (no
// advertising network is linked), and the call is traced either way; with
// --ads on the test card takes the script's pointer as it takes a player's,
// and the back key closes it.
TEST(GameContent, TheTestInterstitialTakesTheScriptsPointerUntilClosed) {
    if (!std::filesystem::exists(std::filesystem::path(HB_CONTENT_DIR) / "scenes/01-level1.json"))
        GTEST_SKIP() << "no level 1 in content/scenes yet";
    auto hits = [](const std::vector<std::string>& options, const std::string& script) {
        testsupport::ScratchFolder dir;
        dir.write("input.txt", script);
        std::vector<std::string> args = {"--headless", "--scene",   "1",       "--seconds", "2",
                                         "--input",    "input.txt", "--trace", "t.jsonl"};
        args.insert(args.end(), options.begin(), options.end());
        Outcome r = housebuild(dir, args);
        EXPECT_EQ(r.status, 0) << r.err;
        auto trace = traceOf(dir.path() / "t.jsonl");
        auto ads = only(trace, "ad");
        EXPECT_TRUE(
            std::any_of(ads.begin(), ads.end(), [](const json& a) { return a["call"] == "interstitial.show"; }));
        size_t n = 0;
        for (const auto& c : only(trace, "call")) n += c["object"] == "scene1" && c["method"] == "hit";
        return n;
    };
    EXPECT_EQ(hits({}, "at 1.5 tap ball\n"), 1u);
    EXPECT_EQ(hits({"--ads", "on"}, "at 1.5 tap ball\n"), 0u);
    EXPECT_EQ(hits({"--ads", "on"}, "at 0.5 key back\nat 1.5 tap ball\n"), 1u);
    EXPECT_EQ(hits({"--ads", "off"}, "at 1.5 tap ball\n"), 1u);
}

// Whether the test cards are drawn changes nothing the game does: without
// input, the run with them writes the very trace of the run without them
// (the default), its ad calls included.
TEST(GameContent, TheAdCallsAndTheTraceAreTheSameWithTheCardsOnOrOff) {
    if (!std::filesystem::exists(std::filesystem::path(HB_CONTENT_DIR) / "scenes/01-level1.json"))
        GTEST_SKIP() << "no level 1 in content/scenes yet";
    testsupport::ScratchFolder dir;
    for (const char* ads : {"on", "off"}) {
        Outcome r = housebuild(dir, {"--headless", "--scene", "1", "--seconds", "3", "--ads", ads, "--trace",
                                     std::string(ads) + ".jsonl"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    Outcome byDefault = housebuild(dir, {"--headless", "--scene", "1", "--seconds", "3", "--trace", "default.jsonl"});
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    std::string on = readFile(dir.path() / "on.jsonl");
    EXPECT_EQ(on, readFile(dir.path() / "off.jsonl"));
    EXPECT_EQ(on, readFile(dir.path() / "default.jsonl"));
    EXPECT_EQ(only(traceOf(dir.path() / "on.jsonl"), "ad").size(), 8u) << on;  // the menu's five, level 1's three
}

// The menu's rate star, tapped once its intro has dropped it in, brings the
// grown-up's gate, which logs the sum it asks.
constexpr const char* kRateTap = "at 5 tap rate\n";

std::string askedSum(const std::filesystem::path& trace) {
    for (const auto& l : only(traceOf(trace), "log")) {
        std::smatch m;
        std::string text = l["text"];
        if (std::regex_search(text, m, std::regex(R"(^grown-up's gate: (\d+ \+ \d+) = \?)"))) return m[1];
    }
    return "no gate";
}

std::string firstSum(unsigned long long seed) {
    eng::Random random(seed);
    game::GateCheck q = game::GateCheck::ask(random);
    return std::to_string(q.first()) + " + " + std::to_string(q.second());
}

// Headless, the gate asks the sums of --seed, or of --gate-seed when given.
TEST(GameContent, TheGateAsksTheSumsOfItsSeed) {
    if (!std::filesystem::exists(std::filesystem::path(HB_CONTENT_DIR) / "scenes/00-menu.json"))
        GTEST_SKIP() << "no main menu in content/scenes yet";
    const std::vector<std::pair<std::vector<std::string>, unsigned long long> > cases = {
        {{}, 1}, {{"--seed", "5"}, 5}, {{"--gate-seed", "7"}, 7}, {{"--seed", "5", "--gate-seed", "7"}, 7}};
    for (const auto& [options, seed] : cases) {
        testsupport::ScratchFolder dir;
        dir.write("input.txt", kRateTap);
        std::vector<std::string> args = {"--headless", "--seconds", "5.5",    "--input",
                                         "input.txt",  "--trace",   "t.jsonl"};
        args.insert(args.end(), options.begin(), options.end());
        Outcome r = housebuild(dir, args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(askedSum(dir.path() / "t.jsonl"), firstSum(seed)) << "seed " << seed;
    }
}

// A window run records the seed its gate asked from in the replay command of
// its header, and that command, run headless, asks the same sum: with
// --gate-seed its value, without it the seed drawn for the launch.
TEST(GameContent, AWindowRecordsItsGateSeedAndTheReplayAsksTheSameSum) {
    if (!std::filesystem::exists(std::filesystem::path(HB_CONTENT_DIR) / "scenes/00-menu.json"))
        GTEST_SKIP() << "no main menu in content/scenes yet";
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--gate-seed", "7"}, {}}) {
        testsupport::ScratchFolder dir;
        dir.write("input.txt", kRateTap);
        std::vector<std::string> args = {"--dt",      "0.016666666666666666",
                                         "--seconds", "5.5",
                                         "--input",   "input.txt",
                                         "--trace",   "w.jsonl",
                                         "--record",  "r.input"};
        args.insert(args.end(), options.begin(), options.end());
        Outcome r = housebuild(dir, args,
                               "XDG_CACHE_HOME=cache SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                               "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"");
        ASSERT_EQ(r.status, 0) << r.err;
        std::smatch m;
        std::string header = readFile(dir.path() / "r.input");
        ASSERT_TRUE(std::regex_search(
            header, m, std::regex(R"(#   housebuild (--headless .* --gate-seed (\d+) .*) --input FILE)")))
            << header;
        unsigned long long seed = std::stoull(m[2]);
        if (!options.empty()) {
            EXPECT_EQ(seed, 7u);
        }
        std::string sum = askedSum(dir.path() / "w.jsonl");
        EXPECT_EQ(sum, firstSum(seed)) << header;

        std::vector<std::string> replay;
        std::istringstream words(m[1]);
        for (std::string w; words >> w;) replay.push_back(w);
        replay.insert(replay.end(), {"--input", "input.txt", "--seconds", "5.5", "--trace", "h.jsonl"});
        Outcome h = housebuild(dir, replay);
        ASSERT_EQ(h.status, 0) << h.err;
        EXPECT_EQ(askedSum(dir.path() / "h.jsonl"), sum);
    }
}

#endif

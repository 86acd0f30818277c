#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/Binding.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"

namespace game {

// One fitting of the house: its arrival step slides it in to where it waits
// and pulses it; its hand-over step, called when the slide is done, gives it
// to the player. Its place on the house is its outline, the object named like
// it with "a" appended.
struct Fitting {
    eng::StepName arrival;     // "step1": slides the piece in, pulsing
    eng::StepName handOver;    // "step2": the log line, the handler and the flag
    std::string_view piece;    // "u"; its outline is "ua"
    float x, y;                // where it waits for the player (world units)
    std::string_view logLine;  // written as it is handed over
    bool GameManager::*flag;   // set for the drag handler, cleared by its placement
};

// clang-format off
inline constexpr Fitting kFittings[] = {
    // arrival  hand-over  piece   waits at (x, y)    log line                 flag
    {"step1",   "step2",   "u",     2.56f, -2.47f,   "upper side  drag",      &GameManager::p1},
    {"step3",   "step4",   "d",     2.3f,  -2.39f,   "down side drag",        &GameManager::p2},
    {"step5",   "step6",   "door", -3.9f,  -1.96f,   "door  drag",            &GameManager::p3},
    {"step7",   "step8",   "w1",    3.96f, -2.15f,   "window 1 drag",         &GameManager::p4},
    {"step9",   "step10",  "w2",   -3.75f, -2.28f,   "window 2 drag",         &GameManager::p5},
    {"step11",  "step12",  "gl",   -3.6f,  -2.54f,   "left side gamla drag",  &GameManager::p6},
    {"step13",  "step14",  "gr",    3.5f,  -2.52f,   "right side gamla drag", &GameManager::p7},
    {"step15",  "step16",  "text", -0.44f, -2.619f,  "Text  drag",            &GameManager::p8},
};
// clang-format on

// A style bar: the looks it switches between, all drawn at the place of the
// first (the outline that the placement made visible), and the counter of the
// presses on its buttons.
struct StyleBar {
    std::string_view bar;                     // slides in with its buttons on it
    std::span<const std::string_view> looks;  // button i shows look i
    int GameManager::*counter;                // presses since the last time "next" came
};

inline constexpr std::string_view kUpperLooks[] = {"ua", "ua2", "ua3", "ua4"};
inline constexpr std::string_view kLowerLooks[] = {"da", "da2", "da3", "da4", "da5", "da6", "da7"};
inline constexpr StyleBar kUpperBar{"bar1", kUpperLooks, &GameManager::b1};
inline constexpr StyleBar kLowerBar{"bar2", kLowerLooks, &GameManager::c1};

// One style button: a step of the same name as its sprite button, which
// shows one look of its bar and hides the others.
struct StyleChoice {
    eng::StepName button;  // "b1": the button, and the step it calls
    const StyleBar* bar;   // the bar it rides on
    size_t look;           // index into the bar's looks
};

// clang-format off
inline constexpr StyleChoice kStyleChoices[] = {
    // button  bar          look
    {"b1",     &kUpperBar,  0},
    {"b2",     &kUpperBar,  1},
    {"b3",     &kUpperBar,  2},
    {"b4",     &kUpperBar,  3},
    {"c1",     &kLowerBar,  0},
    {"c2",     &kLowerBar,  1},
    {"c3",     &kLowerBar,  2},
    {"c4",     &kLowerBar,  3},
    {"c5",     &kLowerBar,  4},
    {"c6",     &kLowerBar,  5},
    {"c7",     &kLowerBar,  6},
};
// clang-format on

// What `play` gives to the house root "zorbel", in this order: the placed
// parts with every look, chosen or hidden, and the roof with what stands on
// it. The shell stays behind.
inline constexpr std::string_view kHouseParts[] = {
    "ua",  "ua2", "ua3", "ua4",   "da",     "da2",   "da3",   "da4", "da5",  "da6", "da7",  "w1a",
    "w2a", "gla", "gra", "roofa", "roofa1", "texta", "doora", "ex1", "fan1", "ex2", "fan2",
};

// Level 8 (build index 8), the fittings: the upper and lower sides, the door,
// two windows, the hanging basket, the flower pot and the sign come in one
// after another; each is handed to the player once it has slid in, and the
// drag handler s8_Drag1 calls the next arrival step (step3 ... step15) when
// it snaps in on its outline, and step17 after the sign. Then the two style
// bars slide in; once a look has been chosen on each, "next" bounces in, and
// its `play` gathers the house under "zorbel", which goes on to levels 9
// and 10.
class scene8 : public eng::Bound<scene8, SceneScript> {
public:
    static constexpr const char* className = "scene8";

    void start() override;

    void step17();  // the eighth fitting is on: the bars slide in
    void step18();
    void next();
    void particles();
    void play();

private:
    void arrive(const Fitting& f);
    void handOver(const Fitting& f);
    void choose(const StyleChoice& c);
    void readinessCheck();
    void pulseButtonsOf(const StyleBar& bar);

public:
    static constexpr auto steps = eng::stepTable<scene8>(
        {
            {"step17", &scene8::step17},
            {"step18", &scene8::step18},
            {"next", &scene8::next},
            {"particles", &scene8::particles},
            {"play", &scene8::play},
        },
        eng::rowSteps<&scene8::arrive>(kFittings, &Fitting::arrival),
        eng::rowSteps<&scene8::handOver>(kFittings, &Fitting::handOver),
        eng::rowSteps<&scene8::choose>(kStyleChoices, &StyleChoice::button));
};

}  // namespace game

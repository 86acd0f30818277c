#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/Binding.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"
#include "game/interaction/OutlineHandler.h"
#include "game/interaction/PieceTables.h"

namespace game {

// Level 8's drag handler, attached to each fitting as it is handed over. The
// piece's outline shows faintly while it is held; the moment the piece is
// inside its outline's box it snaps in, and the level script brings the next
// fitting (or, after the sign, the style bars). A release anywhere else sends
// it back to where it waited.
class s8_Drag1 : public OutlineHandler<s8_Drag1> {
public:
    static constexpr const char* className = "s8_Drag1";
    static const DragTable table;  // kFittings, in scene8.cpp
};

// The fittings of the house, one after another: each slides in for a second
// to where it waits, pulsing, and is the player's once it is there. Its place
// on the house is its outline; each arrow bobs down onto the top of it. The
// placement of a fitting brings the next row's in, and the sign's step17.
// clang-format off
inline constexpr PieceRow kFittings[] = {
    // arrival  hand-over  piece   waits at (x, y)   log line                 flag              hint arrow at (x, y)                outline's burst  then
    {"step1",   "step2",   "u",    {2.56f, -2.47f},  "upper side  drag",      &GameManager::p1, {ArrowKind::Down, -0.069f, 1.284f}, OnOutline{"prtt1"}},
    {"step3",   "step4",   "d",    {2.3f, -2.39f},   "down side drag",        &GameManager::p2, {ArrowKind::Down, 0.93f, -0.16f},   OnOutline{"prtt2"}},
    {"step5",   "step6",   "door", {-3.9f, -1.96f},  "door  drag",            &GameManager::p3, {ArrowKind::Down, 0.1054f, 0.925f}, OnOutline{"prtt3"}},
    {"step7",   "step8",   "w1",   {3.96f, -2.15f},  "window 1 drag",         &GameManager::p4, {ArrowKind::Down, 1.889f, 0.8f},    OnOutline{"prtt4"}},
    {"step9",   "step10",  "w2",   {-3.75f, -2.28f}, "window 2 drag",         &GameManager::p5, {ArrowKind::Down, -2.07f, 0.786f},  OnOutline{"prtt5"}},
    {"step11",  "step12",  "gl",   {-3.6f, -2.54f},  "left side gamla drag",  &GameManager::p6, {ArrowKind::Down, -2.18f, 1.38f},   OnOutline{"prtt6"}},
    {"step13",  "step14",  "gr",   {3.5f, -2.52f},   "right side gamla drag", &GameManager::p7, {ArrowKind::Down, 2.1f, -0.55f},    OnOutline{"prtt7"}},
    {"step15",  "step16",  "text", {-0.44f, -2.619f},"Text  drag",            &GameManager::p8, {ArrowKind::Down, -0.0062f, 1.52f}, OnOutline{"prtt8"}, "step17"},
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
// drag handler s8_Drag1 places it on its outline. Then the two style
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
        eng::rowSteps<&scene8::arrive<s8_Drag1>>(kFittings, &PieceRow::arrival),
        eng::rowSteps<&scene8::handOver<s8_Drag1>>(kFittings, &PieceRow::handOver),
        eng::rowCalls(kFittings, &PieceRow::placed),
        eng::rowSteps<&scene8::choose>(kStyleChoices, &StyleChoice::button));
};

}  // namespace game

#pragma once

#include <string_view>

#include "engine/core/Binding.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"
#include "game/interaction/OutlineHandler.h"
#include "game/interaction/PieceTables.h"
#include "game/interaction/TargetBoxHandler.h"

namespace game {

// Level 5's drill handler, attached to each drill as it is handed over. The
// moment the drill is inside its box over its mark (every bound exclusive)
// it is fixed on the mark, with the pointer still down, and scene5 drills the
// hole. A release anywhere else sends it back to where it was handed over.
class s5_Drag1 : public TargetBoxHandler<s5_Drag1> {
public:
    static constexpr const char* className = "s5_Drag1";
    static const DragTable table;  // kFoundationPieces, in scene5.cpp
};

// Level 5's pillar handler, attached to each pillar as it is handed over.
// Picked up, the pillar's outline shows at half strength; the moment the
// pillar's top is within 0.4 of the outline's on both axes it snaps in, with
// the pointer still down, and scene5 brings the next pillar in. A release
// anywhere else sends it back to where it was handed over, pulsing slowly.
class s5_Drag2 : public OutlineHandler<s5_Drag2> {
public:
    static constexpr const char* className = "s5_Drag2";
    static const DragTable table;  // kFoundationPieces, in scene5.cpp
};

// The six pieces, brought in one at a time: the arrival step slides the piece
// to where it waits (1 s, linear), and the hand-over step gives it to the
// player with its drag handler (s5_Drag1 for a drill, into its box over its
// mark; s5_Drag2 for a pillar, onto its outline) and its flag. A drill's box
// holds its pivot: at the fixed spot the tip of its screw stands on the centre
// of its mark, and the drilling follows (step4, step7). Pillars 1 and 2 stand
// at the back corners of the footprint, 3 and 4 in the holes; pillar 3's arrow
// points at its hole rather than above its top. A pillar's placement brings
// the next row's in, the fourth's step16.
// clang-format off
inline constexpr PieceRow kFoundationPieces[] = {
    // arrival  hand-over  piece  waits at (x, y)   log line            flag              hint arrow at (x, y)                 placed                                                                                    then
    {"step2",   "step3",   "dl",  {-4.23f, -1.76f}, "drill left drag",  &GameManager::p1, {ArrowKind::Down, -2.8f, 0.667f},    IntoBox{{-3.43f, -1.66f, -0.93f, 0.37f}, {-2.886f, -0.293f, 0}, "drill left debug"},   "step4"},
    {"step5",   "step6",   "dr",  {4.02f, -0.87f},  "drill right drag", &GameManager::p2, {ArrowKind::Down, 2.72f, 0.84f},     IntoBox{{1.7f, 3.39f, -1.12f, 0.31f}, {2.854f, -0.355f, 0}, "drill right  debug"},     "step7"},
    {"step8",   "step9",   "pl1", {-4.15f, -0.19f}, "pillar 1 drag",    &GameManager::p3, {ArrowKind::Down, -2.41f, 1.18f},    OnOutline{"prtt1"}},
    {"step10",  "step11",  "pl2", {3.81f, -0.16f},  "pillar 2 drag",    &GameManager::p4, {ArrowKind::Down, 2.25f, 1.32f},     OnOutline{"prtt2"}},
    {"step12",  "step13",  "pl3", {-4.15f, -0.19f}, "pillar 3  drag",   &GameManager::p5, {ArrowKind::Down, -3.009f, -0.799f}, OnOutline{"prtt3"}},
    {"step14",  "step15",  "pl4", {3.81f, 0.41f},   "pillar 4 drag",    &GameManager::p6, {ArrowKind::Down, 2.6f, 0.72f},      OnOutline{"prtt4"},                                                                        "step16"},
};
// clang-format on

// A drilling, once the drill handler has fixed a drill on its mark: the drill
// sinks along its screw with the screw turning and the buzz playing; then the
// hole shows where the mark was, the buzz stops and the drill goes on down
// out of sight. Each row is two steps of scene5.
struct Drilling {
    eng::StepName sink;      // "step4", called by the drill handler
    eng::StepName dug;       // "step55", when the drill has sunk
    std::string_view drill;  // "dl"
    float sinkX, sinkY;      // where it sinks to (world units)
    std::string_view screw;  // "a1": the animator of the turning screw
    std::string_view hole;   // "lc", shown
    std::string_view mark;   // "lca", hidden
    float leaveX, leaveY;    // where it leaves to, below the screen
    eng::StepName then;      // "step5": the next piece comes in
};

// clang-format off
inline constexpr Drilling kDrillings[] = {
    // sink    dug       drill  sinks to          screw  hole  mark   leaves to        then
    {"step4", "step55", "dl",  -3.44f, -1.55f,  "a1",  "lc", "lca", -3.44f, -6.55f, "step5"},
    {"step7", "step77", "dr",   2.94f, -1.49f,  "an1", "rc", "rca",  2.75f, -6.0f,  "step8"},
};
// clang-format on

// Level 5 (build index 5), the foundations: the footprint's frame rises into
// place and the tarpaulin is lifted off the plot, showing the two hole marks;
// each drill is dragged onto its mark and drills its hole; the four pillars
// are dragged onto their outlines, two at the back and two in the holes; then
// the "next" button drops in.
class scene5 : public eng::Bound<scene5, SceneScript> {
public:
    static constexpr const char* className = "scene5";  // also the name of the object that carries it

    void start() override;

    void step();
    void step1();
    void step16();  // the fourth pillar is in
    void next();
    void particles();

private:
    void sink(const Drilling& d);
    void dug(const Drilling& d);
    // Every move of this level: one second, linear, then `then`.
    void slideTo(ObjectRef x, float px, float py, eng::Step then);

public:
    static constexpr auto steps = eng::stepTable<scene5>(
        {
            {"step", &scene5::step},
            {"step1", &scene5::step1},
            {"step16", &scene5::step16},
            {"next", &scene5::next},
            {"particles", &scene5::particles},
            {"play", &scene5::play},
        },
        eng::rowSteps<&scene5::arrive<s5_Drag1>>(kFoundationPieces, &PieceRow::arrival),
        eng::rowSteps<&scene5::handOver<s5_Drag1, s5_Drag2>>(kFoundationPieces, &PieceRow::handOver),
        eng::rowCalls(kFoundationPieces, &PieceRow::placed), eng::rowSteps<&scene5::sink>(kDrillings, &Drilling::sink),
        eng::rowSteps<&scene5::dug>(kDrillings, &Drilling::dug), eng::rowCalls(kDrillings, &Drilling::then));
};

}  // namespace game

#pragma once

#include <string_view>

#include "engine/core/Binding.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"

namespace game {

// Which drag handler a piece is handed over with.
enum class PieceKind { Drill, Pillar };

// The six pieces, brought in one at a time: the arrival step slides the piece
// to its arrival point (1 s, linear), and the hand-over step gives it to the
// player with its drag handler and its flag. Each row is two steps of scene5.
struct PieceHandOver {
    eng::StepName arrival;     // "step2"
    eng::StepName handOver;    // "step3", called when the piece has arrived
    std::string_view piece;    // the object that gets the handler
    float x, y;                // the arrival point (world units), where a release sends it back
    std::string_view logLine;  // written as it is handed over
    bool GameManager::*flag;   // set for the drag handler
    PieceKind kind;            // s5_Drag1 for the drills, s5_Drag2 for the pillars
};

// clang-format off
inline constexpr PieceHandOver kHandOvers[] = {
    // arrival   hand-over  piece  arrival point     log line            flag              handler
    {"step2",   "step3",   "dl",  -4.23f, -1.76f,  "drill left drag",  &GameManager::p1, PieceKind::Drill},
    {"step5",   "step6",   "dr",   4.02f, -0.87f,  "drill right drag", &GameManager::p2, PieceKind::Drill},
    {"step8",   "step9",   "pl1", -4.15f, -0.19f,  "pillar 1 drag",    &GameManager::p3, PieceKind::Pillar},
    {"step10",  "step11",  "pl2",  3.81f, -0.16f,  "pillar 2 drag",    &GameManager::p4, PieceKind::Pillar},
    {"step12",  "step13",  "pl3", -4.15f, -0.19f,  "pillar 3  drag",   &GameManager::p5, PieceKind::Pillar},
    {"step14",  "step15",  "pl4",  3.81f,  0.41f,  "pillar 4 drag",    &GameManager::p6, PieceKind::Pillar},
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
// the "next" button drops in. The drill handler s5_Drag1 calls step4 and
// step7, the pillar handler s5_Drag2 calls step10, step12, step14 and step16.
class scene5 : public eng::Bound<scene5, SceneScript> {
public:
    static constexpr const char* className = "scene5";  // also the name of the object that carries it

    void start() override;

    void step();
    void step1();
    void step16();  // the fourth pillar is in
    void next();
    void particles();
    void play();

private:
    void arrive(const PieceHandOver& p);
    void handOver(const PieceHandOver& p);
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
        eng::rowSteps<&scene5::arrive>(kHandOvers, &PieceHandOver::arrival),
        eng::rowSteps<&scene5::handOver>(kHandOvers, &PieceHandOver::handOver),
        eng::rowSteps<&scene5::sink>(kDrillings, &Drilling::sink),
        eng::rowSteps<&scene5::dug>(kDrillings, &Drilling::dug), eng::rowCalls(kDrillings, &Drilling::then));
};

}  // namespace game

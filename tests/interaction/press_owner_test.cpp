// Every behaviour that follows a finger hears the drag and the release of a
// press only when it heard that press: one attached while a finger is already
// down on its object (a scene hands a piece over while the finger rests on it,
// or the finger stays down through the snap of the handler before) does not
// take that finger. The pointer dispatch owns the press; this one test holds
// for every handler class of the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/framework/GameManager.h"
#include "game/interaction/Drag.h"
#include "game/interaction/DragMixIngredients.h"
#include "game/interaction/OutlineHandler.h"
#include "game/interaction/RotateAxix.h"
#include "game/interaction/TargetBoxHandler.h"
#include "tests/interaction/Scene.h"

using namespace itest;
using eng::Vec2;
using eng::Vec3;
using game::ArrowKind;
using game::GameManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr Vec3 kAt{1, 1, 0};               // where the piece waits
constexpr Vec2 kGrip{1.2f, 1};             // the finger, 0.2 right of its centre
constexpr Vec2 kFingerTo{-2, -1};          // where the finger moves
constexpr Vec3 kPieceThere{-2.2f, -1, 0};  // where a piece that followed it is

// A target box and an outline around where a followed piece ends up.
// clang-format off
constexpr game::PieceRow kStage[] = {
    {"", "", "thing", {}, "", &GameManager::p1, {ArrowKind::Down, 0, 2}, game::IntoBox{{-3, -1, -2, 0}, {-2, -1, 0}, "thing debug"}, "step10"},
};
constexpr game::PieceRow kPiece[] = {
    {"", "", "thing", {}, "", &GameManager::p1, {ArrowKind::Down, 0, 2}, game::OnOutline{""}, "step10"},
};
// clang-format on
struct ToTheBox : game::TargetBoxHandler<ToTheBox> {
    static constexpr const char* className = "ToTheBox";
    static constexpr game::DragTable table{"levelscript", kStage};
};
struct ToTheOutline : game::OutlineHandler<ToTheOutline> {
    static constexpr const char* className = "ToTheOutline";
    static constexpr game::DragTable table{"levelscript", kPiece};
};

struct Handler {
    const char* name;
    std::function<eng::Behaviour&(eng::Object&)> attach;
    // What a press of its own does with the piece, seen after the move.
    std::function<void(eng::Harness&, eng::Object&)> takenByANewPress;
};

template <class T>
eng::Behaviour& attachThe(eng::Object& o) {
    return o.add<T>();
}

void followsTheFinger(eng::Harness&, eng::Object& o) {
    EXPECT_NEAR(o.position().x, kPieceThere.x, 1e-4) << "a new press takes it, 0.2 left of the finger";
}

void placed(eng::Harness& h, eng::Object&) { EXPECT_THAT(h.calls(), ElementsAre("levelscript.step10")); }

// The events a drag handler raises after its press: each move and the release.
std::shared_ptr<int> countRaised(eng::Behaviour& b) {
    auto count = std::make_shared<int>(0);
    if (auto* d = dynamic_cast<game::DragMechanics*>(&b))
        for (auto* e : {&d->ActionMoveEvent, &d->ActionUpEvent}) e->subscribe([count] { ++*count; });
    return count;
}

TEST(EveryPointerHandler, AFingerDownBeforeTheHandlerCameIsNotItsFinger) {
    const Handler handlers[] = {
        {"Drag", attachThe<game::Drag>, followsTheFinger},
        {"DragMixIngredients", attachThe<game::DragMixIngredients>, followsTheFinger},
        {"a target-box handler", attachThe<ToTheBox>, placed},
        {"an outline handler", attachThe<ToTheOutline>, placed},
        {"RotateAxix", attachThe<game::RotateAxix>,
         [](eng::Harness&, eng::Object& o) {
             EXPECT_GT(std::abs(angleDiff(o.eulerAngles().z, 0)), 90) << "a new press turns it";
         }},
    };
    for (const Handler& c : handlers) {
        SCOPED_TRACE(c.name);
        eng::Harness h;
        h.load([](eng::World& w) {
            addCommon(w);
            addPiece(w, "thing", kAt, 7);
            addSprite(w, "thinga", kPieceThere + Vec3{0.2f, 0, 0}, 5, 0);
        });
        GameManager::Instance(h.world()).p1 = true;
        h.pressAt(kGrip);
        h.step();
        eng::Object& thing = h.world().find("thing");
        eng::Behaviour& handler = c.attach(thing);
        const bool raises = dynamic_cast<game::DragMechanics*>(&handler) != nullptr;
        std::shared_ptr<int> raised = countRaised(handler);
        h.step(2);            // its start-up, then a frame of the held finger
        h.moveTo(kFingerTo);  // into the box, onto the outline
        h.step();
        EXPECT_EQ(thing.position(), kAt) << "it neither jumps to the finger nor follows it";
        EXPECT_EQ(thing.eulerAngles(), (Vec3{0, 0, 0})) << "nor turns with it";
        h.release();
        h.step();
        EXPECT_EQ(*raised, 0);
        EXPECT_THAT(h.calls(), IsEmpty());
        EXPECT_THAT(h.played(), IsEmpty());
        EXPECT_THAT(h.logLines(), IsEmpty());
        EXPECT_TRUE(GameManager::Instance(h.world()).p1);

        h.pressAt(kGrip);
        h.step();
        h.moveTo(kFingerTo);
        h.step();
        c.takenByANewPress(h, thing);
        EXPECT_EQ(*raised, raises ? 1 : 0) << "its own press raises its move";
    }
}

}  // namespace

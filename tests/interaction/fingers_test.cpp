// Several fingers on the glass at once: each is its own pointer. The finger
// that presses a piece owns it until it lifts; another finger neither moves
// it nor lets it go, and a finger resting elsewhere takes nothing from it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "game/interaction/Drag.h"
#include "tests/interaction/Scene.h"

using namespace itest;
using eng::Vec2;
using eng::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr Vec3 kLeftAt{-2, 0, 0};
constexpr Vec3 kRightAt{2, 0, 0};
constexpr Vec2 kSky{-4.5f, 2.5f};  // nothing there to press

// Two pieces, each a plain drag, and what each raised, in order.
class Fingers : public ::testing::Test {
protected:
    void SetUp() override {
        h.load([](eng::World& w) {
            addCommon(w);
            addPiece(w, "left", kLeftAt).add<game::Drag>();
            addPiece(w, "right", kRightAt).add<game::Drag>();
        });
        h.step();
        for (const char* name : {"left", "right"}) {
            auto* d = h.world().find(name).get<game::Drag>();
            std::string n = name;
            d->ActionDownEvent.subscribe([this, n] { raised.push_back(n + " down"); });
            d->ActionUpEvent.subscribe([this, n] { raised.push_back(n + " up"); });
        }
    }
    Vec3 at(const char* name) { return h.world().find(name).position(); }
    void down(int finger, Vec2 w) { h.pointer().fingerDown(finger, w), h.step(); }
    void move(int finger, Vec2 w) { h.pointer().fingerMove(finger, w), h.step(); }
    void up(int finger) { h.pointer().fingerUp(finger), h.step(); }

    eng::Harness h;
    std::vector<std::string> raised;
};

void expectAt(const Vec3& p, Vec2 want, const char* what) {
    EXPECT_NEAR(p.x, want.x, 1e-4) << what;
    EXPECT_NEAR(p.y, want.y, 1e-4) << what;
}

TEST_F(Fingers, TwoFingersDragTwoPiecesAtOnceAndEachLiftEndsOnlyItsOwn) {
    down(1, {-2, 0});
    down(2, {2, 0});
    h.pointer().fingerMove(1, {-3, -1});
    move(2, {3, 1});
    expectAt(at("left"), {-3, -1}, "the left piece follows finger 1");
    expectAt(at("right"), {3, 1}, "the right piece follows finger 2");
    up(1);
    EXPECT_THAT(raised, ElementsAre("left down", "right down", "left up"));
    move(2, {1, 2});
    expectAt(at("right"), {1, 2}, "finger 2 still drags after finger 1 lifted");
    expectAt(at("left"), {-3, -1}, "the left piece stays where finger 1 let it go");
    up(2);
    EXPECT_THAT(raised, ElementsAre("left down", "right down", "left up", "right up"));
}

// A child rests a hand on the sky and drags with the other.
TEST_F(Fingers, AFingerRestingOnTheSkyDoesNotBlockAnothersDrag) {
    down(1, kSky);
    down(2, {2, 0});
    move(2, {0.5f, -1.5f});
    expectAt(at("right"), {0.5f, -1.5f}, "the second finger down drags");
    up(2);
    EXPECT_THAT(raised, ElementsAre("right down", "right up"));
    up(1);
    EXPECT_THAT(raised, ElementsAre("right down", "right up")) << "the resting finger let nothing go";
}

TEST_F(Fingers, ASecondFingerOnAHeldPieceNeitherMovesNorDropsIt) {
    down(1, {-2, 0});
    down(2, {-1.9f, 0.1f});  // onto the same piece
    move(2, {4, 2});
    expectAt(at("left"), {-2, 0}, "the second finger does not move it");
    up(2);
    EXPECT_THAT(raised, ElementsAre("left down")) << "nor does its lifting drop it";
    move(1, {-1, 1});
    expectAt(at("left"), {-1, 1}, "the first finger still has it");
    up(1);
    EXPECT_THAT(raised, ElementsAre("left down", "left up"));
}

TEST_F(Fingers, ATapElsewhereWhileAPieceIsHeldLeavesItHeld) {
    down(1, {-2, 0});
    h.pointer().fingerMove(1, {-3, 1});
    down(2, {2, 0});  // a tap on the other piece
    up(2);
    move(1, {-4, 1});
    expectAt(at("left"), {-4, 1}, "the held piece still follows its finger");
    expectAt(at("right"), {2, 0}, "the tapped piece stayed");
    EXPECT_THAT(raised, ElementsAre("left down", "right down", "right up"));
}

// The mouse and a finger are two pointers too (a laptop with a touch screen).
TEST_F(Fingers, TheMouseAndAFingerDragApart) {
    h.pressAt({-2, 0});
    h.step();
    down(1, {2, 0});
    h.moveTo({-1, -2});
    move(1, {1, 2});
    expectAt(at("left"), {-1, -2}, "the mouse's piece");
    expectAt(at("right"), {1, 2}, "the finger's piece");
    h.release();
    h.step();
    EXPECT_THAT(raised, ElementsAre("left down", "right down", "left up"));
}

// The window takes the fingers away (a call comes in): every touch is
// cancelled, and each held piece is let go as by a release.
TEST_F(Fingers, CancelledTouchesLetGoOfWhatTheyHeld) {
    down(1, {-2, 0});
    down(2, {2, 0});
    h.touch(1, {-2, 0}, eng::TouchPhase::Canceled);
    h.touch(2, {2, 0}, eng::TouchPhase::Canceled);
    h.step();
    EXPECT_THAT(raised, ElementsAre("left down", "right down", "left up", "right up"));
    h.step();
    EXPECT_THAT(h.world().input().touches, IsEmpty());
    down(3, {2, 0});
    move(3, {1, 1});
    expectAt(at("right"), {1, 1}, "the next press works");
}

// A UI button (a panel's) is clicked by the lifting of the finger that
// pressed it; a second finger on it, or a touch the system cancels, clicks
// nothing.
TEST_F(Fingers, AUiButtonIsClickedOnlyByItsOwnFingersLift) {
    eng::Object& ok = h.world().create("ok");
    ok.setPosition({0, -2, 0});
    auto& button = ok.add<eng::UiButton>();
    button.target = &h.world().find("levelscript");
    button.method = "step10";
    h.step();
    down(1, {0, -2});
    down(2, {0.1f, -2});
    up(2);
    EXPECT_THAT(h.calls(), IsEmpty()) << "the second finger's lift is not the click";
    up(1);
    EXPECT_THAT(h.calls(), ElementsAre("levelscript.step10"));
    down(3, {0, -2});
    h.touch(3, {0, -2}, eng::TouchPhase::Canceled);
    h.step();
    EXPECT_THAT(h.calls(), ElementsAre("levelscript.step10")) << "a cancelled touch clicks nothing";
}

}  // namespace

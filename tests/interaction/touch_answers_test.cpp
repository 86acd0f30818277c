// A scene's answers to the touches that move nothing on (TouchAnswers): the
// scenery squashes, rocks or hops with a soft cue; a button that is not
// ready yet rests dimmed and shakes. None of it calls a step, takes a press
// that a piece or a button should get, or shows in what the player can do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/TweenService.h"
#include "game/autoplay/PlayerOffers.h"
#include "game/framework/GameManager.h"
#include "game/framework/SprelButton.h"
#include "game/interaction/OutlineHandler.h"
#include "game/interaction/TouchAnswers.h"
#include "tests/interaction/Scene.h"

using namespace itest;
using eng::Vec2;
using eng::Vec3;
using game::Answer;
using game::GameManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// clang-format off
constexpr game::PieceRow kRow[] = {
    {"", "", "piece", {}, "", &GameManager::p1, {game::ArrowKind::Down, 0, 2}, game::OnOutline{""}, "step10"},
};
// clang-format on
struct ToItsOutline : game::OutlineHandler<ToItsOutline> {
    static constexpr const char* className = "ToItsOutline";
    static constexpr game::DragTable table{"levelscript", kRow};
};

eng::Object& addScenery(eng::World& w, const std::string& name, Vec3 at, Vec2 size, int order) {
    eng::Object& o = addSprite(w, name, at, order);
    o.get<eng::Sprite>()->size = size;
    return o;
}

// A sun and a truck without colliders; a button; a piece that waits over the
// sun's corner; the table answering the three and the piece.
void answeringScene(eng::World& w) {
    addCommon(w);
    for (const char* cue : {"boop", "tock", "tryagain"}) w.create(cue).add<eng::AudioSource>().clip = cue;
    addScenery(w, "sun", {3, 2, 0}, {1.6f, 1.6f}, -78);
    addScenery(w, "truck", {-3, -1, 0}, {2.4f, 1.2f}, 10);
    eng::Object& button = addPiece(w, "btn", {0, 2, 0}, 40);
    auto& b = button.add<game::SprelButton>();
    b.targetObject = &w.find("levelscript");
    b.TouchUp = "step12";
    addPiece(w, "piece", {3.6f, 2.6f, 0}, 50);
    addSprite(w, "piecea", {-1, -2, 0}, 20, 0);
    auto& answers = w.create("touchAnswers").add<game::TouchAnswers>();
    answers.rows = {{"sun", "", Answer::Bounce, "boop"},
                    {"truck", "", Answer::Wiggle, "boop"},
                    {"btn", "", Answer::Shake, "tock"},
                    {"piece", "", Answer::Hop, "boop"}};
}

class Answers : public ::testing::Test {
protected:
    void SetUp() override {
        h.load(answeringScene);
        h.step();
        h.clearEvents();
    }
    eng::Object& obj(const char* name) { return h.world().find(name); }
    eng::Color colour(const char* name) { return obj(name).get<eng::Sprite>()->color; }
    std::vector<std::string> offered() {
        std::vector<std::string> r;
        for (const auto& o : game::playerOffers(h.world())) r.push_back(o.object);
        return r;
    }
    eng::Harness h;
};

// A tap on the sun squashes and stretches it, a tap on the truck rocks it,
// each with its soft cue; both end exactly as they were, and nothing is
// called, tweened or offered.
TEST_F(Answers, ATapOnSceneryMovesItAndPlaysItsSoftCueAndNothingElse) {
    h.tapAt({3, 1.6f});
    h.step(5);
    EXPECT_NE(obj("sun").localScale().y, 1) << "it squashes";
    EXPECT_THAT(h.played(), ElementsAre("boop"));
    h.tapAt({-3.5f, -1});
    h.step(5);
    EXPECT_GT(std::fabs(angleDiff(obj("truck").eulerAngles().z, 0)), 1) << "it rocks";
    EXPECT_THAT(h.played(), ElementsAre("boop", "boop"));
    h.stepSeconds(1);
    EXPECT_EQ(obj("sun").localScale(), (Vec3{1, 1, 1})) << "back as it was";
    EXPECT_EQ(obj("truck").localRotation().w, 1) << "upright again";
    EXPECT_THAT(h.calls(), IsEmpty()) << "no step";
    EXPECT_THAT(h.eventsOf(eng::EventType::Tween), IsEmpty()) << "a motion of its own, no tween";
    EXPECT_THAT(offered(), ElementsAre("btn")) << "only the button is something to do";
    h.tapAt({0, -2.8f});  // on nothing at all
    h.step(2);
    EXPECT_THAT(h.played(), ElementsAre("boop", "boop"));
}

// A press that a piece should get is the piece's, even over the sun: the
// piece is picked up and dragged across the truck, and nothing answers. A
// press on a button that is on goes to the button alone.
TEST_F(Answers, APressAPieceOrAButtonShouldGetIsTheirs) {
    GameManager::Instance(h.world()).p1 = true;
    obj("piece").add<ToItsOutline>();
    h.step();
    EXPECT_THAT(offered(), ElementsAre("btn", "piece"));
    h.pressAt({3.6f, 2.6f});  // on the piece, over the sun's corner
    h.step();
    for (Vec2 at : {Vec2{1, 1}, Vec2{-2, -0.5f}, Vec2{-3, -1}}) {  // across the truck
        h.moveTo(at);
        h.step();
    }
    EXPECT_NEAR(obj("piece").position().x, -3, 1e-4) << "the drag passed over the truck as over nothing";
    h.release();
    h.step();
    EXPECT_THAT(h.played(), ElementsAre("click", "tryagain")) << "the piece's own cues, no boop";
    EXPECT_EQ(obj("sun").localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(obj("truck").localRotation().w, 1);

    h.clearEvents();
    h.tap("btn");
    h.stepSeconds(0.5);
    EXPECT_THAT(h.calls(), ElementsAre("levelscript.step12"));
    EXPECT_THAT(h.played(), IsEmpty()) << "no tock for a button that acts";
}

// A piece not yet handed over offers nothing: a tap on it is answered.
TEST_F(Answers, APieceNotYetHandedOverAnswersATap) {
    h.tap("piece");
    h.step(3);
    EXPECT_GT(obj("piece").localPosition().y, 2.6f) << "it hops";
    EXPECT_THAT(h.played(), ElementsAre("boop"));
    h.stepSeconds(1);
    EXPECT_EQ(obj("piece").localPosition(), (Vec3{3.6f, 2.6f, 0}));
}

// A button switched off rests: dimmed, its alpha kept; a tap shakes it with
// a soft tock and calls nothing. Switched on again, it is drawn in its own
// colours and acts.
TEST_F(Answers, AButtonNotReadyRestsDimmedAndShakesNotYet) {
    obj("btn").get<game::SprelButton>()->setEnabled(false);
    h.step();
    EXPECT_EQ(colour("btn").r, game::TouchAnswers::kRestingShade);
    EXPECT_EQ(colour("btn").a, 1);
    h.tap("btn");
    h.step(3);
    EXPECT_NE(obj("btn").localPosition().x, 0) << "it shakes";
    h.stepSeconds(1);
    EXPECT_EQ(obj("btn").localPosition(), (Vec3{0, 2, 0}));
    EXPECT_THAT(h.played(), ElementsAre("tock"));
    EXPECT_THAT(h.calls(), IsEmpty());
    EXPECT_THAT(offered(), IsEmpty()) << "a button switched off is nothing to do";

    obj("btn").get<game::SprelButton>()->setEnabled(true);
    h.step();
    EXPECT_EQ(colour("btn").r, 1);
    h.tap("btn");
    h.stepSeconds(0.5);
    EXPECT_THAT(h.calls(), ElementsAre("levelscript.step12"));
}

// A level's tween of the same kind takes over: the answer does not start
// while the truck turns, and one under way stops where it is the moment a
// turn begins, leaving the tween's angle alone.
TEST_F(Answers, ATweenOfTheSameKindTakesOver) {
    auto& tweens = eng::tweens(h.world());
    h.tapAt({-3.5f, -1});
    h.step(3);
    tweens.rotate(obj("truck"), eng::TweenArgs{"z", 30, "time", 0.2});
    h.stepSeconds(1);
    EXPECT_NEAR(angleDiff(obj("truck").eulerAngles().z, 30), 0, 1e-3) << "where the turn took it";
    tweens.rotate(obj("truck"), eng::TweenArgs{"z", 0, "time", 1});
    h.step(10);
    const float turning = obj("truck").eulerAngles().z;
    h.tapAt({-3.5f, -1});
    h.step();
    EXPECT_THAT(h.played(), ElementsAre("boop", "boop")) << "still heard";
    h.stepSeconds(1);
    EXPECT_NE(obj("truck").eulerAngles().z, turning);
    EXPECT_NEAR(angleDiff(obj("truck").eulerAngles().z, 0), 0, 1e-3) << "the turn ended where it was going";
    EXPECT_EQ(obj("truck").localScale(), (Vec3{1, 1, 1}));
}

}  // namespace

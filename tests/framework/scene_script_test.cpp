/*
 * Exercises the verbs that scene scripts use to move, tint, play, tween and schedule things, in a
 * small headless scene. A test hands a function to the script, and the fixture calls the step
 * "run" by name, so that calls and faults pass through the engine's dispatch and are recorded by
 * the harness. The log line at the end of the step tells whether it ran through or was cut short
 * by a fault. Timed effects are checked by stepping the harness clock and reading the objects
 * again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/platform/headless/Harness.h"
#include "game/framework/SceneScript.h"
#include "game/framework/SprelButton.h"
#include "receiver.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// A scene script whose step "run" does what the test gives it; the verbs are
// opened up so that the test can call them there.
class TestScript : public eng::Bound<TestScript, game::SceneScript> {
public:
    // The refused step tests expect this name in the fault text, as in "not a step of TestScript".
    static constexpr const char* className = "TestScript";

    // When a verb in the action throws, the log line is skipped; the fault tests rely on its
    // absence to show that the step stopped there. With no action set the step just logs.
    void run() {
        if (action) action(*this);
        log("step done");
    }
    // Stays set after the step has run, so a completion or delayed call that comes back to "run"
    // performs it again unless a test empties it first.
    std::function<void(TestScript&)> action;

    using SceneScript::activate;
    using SceneScript::after;
    using SceneScript::attach;
    using SceneScript::bringInNext;
    using SceneScript::burst;
    using SceneScript::deactivate;
    using SceneScript::disableButton;
    using SceneScript::enableButton;
    using SceneScript::loadLevel;
    using SceneScript::makeChildOf;
    using SceneScript::moveAt;
    using SceneScript::moveTo;
    using SceneScript::pauseTweens;
    using SceneScript::playAnimation;
    using SceneScript::playCue;
    using SceneScript::pulse;
    using SceneScript::remove;
    using SceneScript::resumeTweens;
    using SceneScript::roll;
    using SceneScript::rotateTo;
    using SceneScript::scaleTo;
    using SceneScript::setOrder;
    using SceneScript::shake;
    using SceneScript::startRoutine;
    using SceneScript::stopAnimation;
    using SceneScript::stopBurst;
    using SceneScript::stopCue;
    using SceneScript::stopTweens;
    using SceneScript::successCue;
    using SceneScript::tint;
    using SceneScript::tintAlpha;

    // Gives the step the name under which sendMessage finds it and under which it is recorded,
    // "script.run".
    static constexpr auto steps = eng::stepTable<TestScript>({{"run", &TestScript::run}});
};

// "script" with the scene script, and one object of each kind the verbs act on.
struct ScriptTest : ::testing::Test {
    // What the objects lack matters as much as what they carry: "click" has no sprite or particle
    // system, "pic" no audio source or button, and "btn" no animator. The missing component cases
    // depend on these gaps, so adding a component here can break them.
    ScriptTest() {
        h.load([](eng::World& w) {
            eng::sprites(w).add({"a"});
            eng::sprites(w).add({"b"});
            w.create("script").add<TestScript>();
            w.create("click").add<eng::AudioSource>().clip = "click";
            w.create("tasksound").add<eng::AudioSource>().clip = "task";
            w.create("pr1").add<eng::ParticleSystem>();
            auto& pic = w.create("pic");
            // The z of 3 differs from the default so that a move in x and y can be seen to leave
            // it alone.
            pic.setPosition({1, 2, 3});
            pic.add<eng::Sprite>().setFrame("a");
            pic.add<eng::Animator>().clips = {{"idle", {"a", "b"}, 10, true}};
            auto& btn = w.create("btn");
            btn.add<eng::Sprite>();
            btn.add<game::SprelButton>();
            w.create("holder").setPosition({5, 0, 0});
            w.create("next").add<eng::Sprite>();
        });
        // Lets the script and the other components start before a test uses them.
        h.step();
    }
    // Runs `action` as the step "run", called by name as a tween or button would.
    void run(std::function<void(TestScript&)> action) {
        script().action = std::move(action);
        // Going through the message rather than calling run() directly makes the engine record the
        // call, and a fault in it lands in h.faults() instead of reaching the test.
        h.world().sendMessage(h.world().find("script"), "run");
    }
    TestScript& script() { return *h.world().find("script").get<TestScript>(); }
    eng::Object& obj(const char* name) { return h.world().find(name); }
    eng::Harness h;
};

// The first step switches things on and the second switches them off again, so each later check
// starts from a state known to be the opposite. The order inside the first step counts too: the
// picture is moved before it gets its parent.
TEST_F(ScriptTest, VerbsActOnTheNamedObjects) {
    run([](TestScript& s) {
        s.tint("pic", 1, 0.5f, 0.25f, 0.3f);
        s.setOrder("pic", 90);
        s.moveAt("pic", -2, 4);
        s.playAnimation("pic");
        s.disableButton("btn");
        s.burst("pr1");
        s.makeChildOf("pic", "holder");
    });
    EXPECT_EQ(obj("pic").get<eng::Sprite>()->color, (eng::Color{1, 0.5f, 0.25f, 0.3f}));
    EXPECT_EQ(obj("pic").get<eng::Sprite>()->order, 90);
    EXPECT_EQ(obj("pic").position(), (eng::Vec3{-2, 4, 3}));  // z kept
    EXPECT_EQ(obj("pic").parent(), &obj("holder"));
    // The holder stands at x 5, so a world x of -2 becomes -2 - 5 = -7 locally; y and z stay
    // because the holder is at 0 in both.
    EXPECT_EQ(obj("pic").localPosition(), (eng::Vec3{-7, 4, 3}));  // world position kept
    EXPECT_TRUE(obj("pic").get<eng::Animator>()->isPlaying());
    EXPECT_FALSE(obj("btn").get<game::SprelButton>()->enabled());
    EXPECT_TRUE(obj("pr1").get<eng::ParticleSystem>()->isPlaying());

    run([](TestScript& s) {
        s.tintAlpha("pic", 0);
        s.stopAnimation("pic");
        s.enableButton("btn");
        s.stopBurst("pr1");
    });
    // tintAlpha does not keep the earlier tint: red, green and blue go back to 1 from 1, 0.5 and
    // 0.25, and the alpha becomes 0.
    EXPECT_EQ(obj("pic").get<eng::Sprite>()->color, (eng::Color{1, 1, 1, 0}));
    EXPECT_FALSE(obj("pic").get<eng::Animator>()->isPlaying());
    EXPECT_TRUE(obj("btn").get<game::SprelButton>()->enabled());
    EXPECT_THAT(h.faults(), IsEmpty());
}

// The second play comes three frames after the first and must reach the audio layer as a play of
// its own, not be dropped because the cue is still running.
TEST_F(ScriptTest, PlayRestartsACueThatIsPlaying) {
    run([](TestScript& s) { s.playCue("click"); });
    h.step(3);
    run([](TestScript& s) { s.playCue("click"); });
    EXPECT_THAT(h.played(), ElementsAre("click", "click"));
    int plays = 0;
    // The assignment binds last, so this adds 1 for a call that is both a play and on the clip
    // "click", and 0 otherwise.
    for (const auto& c : h.audio().calls()) plays += c.action == "play" && c.clip == "click";
    EXPECT_EQ(plays, 2);
}

// An inactive object is not found by name, so the test takes its pointer while it is still active;
// without that pointer it could not be switched on again.
TEST_F(ScriptTest, ShowAndHideSwitchTheActiveFlagOfAHeldObject) {
    eng::Object* pic = &obj("pic");
    run([pic](TestScript& s) { s.deactivate(pic); });
    EXPECT_EQ(h.world().tryFind("pic"), nullptr);
    run([pic](TestScript& s) { s.activate(pic); });
    EXPECT_EQ(h.world().tryFind("pic"), pic);
}

// The attached component can be fetched right away in the same frame, but counts as started only
// after the next step. The removed one is looked for again after a full step.
TEST_F(ScriptTest, AttachedBehaviourStartsNextFrameAndRemovalTakesEffectAtTheEndOfTheFrame) {
    run([](TestScript& s) { s.attach<fwtest::Receiver>("pic"); });
    ASSERT_NE(obj("pic").get<fwtest::Receiver>(), nullptr);
    h.step();
    EXPECT_TRUE(obj("pic").get<fwtest::Receiver>()->started());
    run([](TestScript& s) { s.remove<fwtest::Receiver>("pic"); });
    h.step();
    EXPECT_EQ(obj("pic").get<fwtest::Receiver>(), nullptr);
}

// The step runs to its end although loadLevel was called in it, as the log line shows, and the
// scene changes in the following step. The script goes with the old scene, so script() and obj()
// must not be used after that.
TEST_F(ScriptTest, LogLoadAndDelayedCall) {
    h.world().registerScene(4, [](eng::World&) {});
    run([](TestScript& s) {
        s.after(0.5, &TestScript::run);
        s.loadLevel(4);
    });
    EXPECT_EQ(h.world().sceneIndex(), 0);  // the load waits for the end of the frame
    EXPECT_THAT(h.logLines(), ElementsAre("step done"));
    h.step();
    EXPECT_EQ(h.world().sceneIndex(), 4);
    // One second is well past the 0.5 s delay, so a delayed call that had outlived its scene would
    // show up as a second entry.
    h.stepSeconds(1);
    EXPECT_THAT(h.calls(), ElementsAre("script.run"));  // the delayed call went with its scene
}

// At 0.45 s the call is not yet due; at 0.55 s it has come once. The action is still set, so that
// second run asks for another call half a second later, which falls after the end of the test.
TEST_F(ScriptTest, DelayedCallComesByNameAfterItsTime) {
    run([](TestScript& s) { s.after(0.5, &TestScript::run); });
    h.stepSeconds(0.45);
    EXPECT_THAT(h.calls(), ElementsAre("script.run"));
    h.stepSeconds(0.1);
    EXPECT_THAT(h.calls(), ElementsAre("script.run", "script.run"));
}

struct MissingCase {
    const char* verb;
    std::function<void(TestScript&)> call;
    const char* missing;  // what the fault names
};

class MissingObjectTest : public ScriptTest, public ::testing::WithParamInterface<MissingCase> {};

// The fault must name both the running step and what was missing, and exactly one may be recorded.
TEST_P(MissingObjectTest, StepStopsThereAndOneFaultNamesTheObjectAndTheStep) {
    run(GetParam().call);
    // Fatal, because the lines below index the first fault.
    ASSERT_EQ(h.faults().size(), 1u) << GetParam().verb;
    EXPECT_THAT(h.faults()[0], HasSubstr("script.run"));
    EXPECT_THAT(h.faults()[0], HasSubstr(GetParam().missing));
    // Has to be checked before the next run, which adds this very line to the same log.
    EXPECT_THAT(h.logLines(), Not(Contains("step done")));
    run({});  // later steps run as usual
    EXPECT_THAT(h.logLines(), Contains("step done"));
}

// The cases cover three kinds of failure: no object of that name ("ghost"), an object without the
// component the verb needs, and a null object reference.
INSTANTIATE_TEST_SUITE_P(
    Verbs, MissingObjectTest,
    ::testing::Values(
        MissingCase{"play", [](TestScript& s) { s.playCue("ghost"); }, "\"ghost\""},
        MissingCase{"play without source", [](TestScript& s) { s.playCue("pic"); }, "\"pic\" has no audio source"},
        MissingCase{"stop", [](TestScript& s) { s.stopCue("ghost"); }, "\"ghost\""},
        MissingCase{"burst", [](TestScript& s) { s.burst("click"); }, "\"click\" has no particle system"},
        MissingCase{"tint", [](TestScript& s) { s.tint("ghost", 1, 1, 1, 0); }, "\"ghost\""},
        MissingCase{"tint without sprite", [](TestScript& s) { s.tintAlpha("click", 0); }, "\"click\" has no sprite"},
        MissingCase{"setOrder", [](TestScript& s) { s.setOrder("ghost", 3); }, "\"ghost\""},
        MissingCase{"enableButton", [](TestScript& s) { s.enableButton("pic"); }, "\"pic\" has no sprite button"},
        MissingCase{"disableButton", [](TestScript& s) { s.disableButton("ghost"); }, "\"ghost\""},
        MissingCase{"playAnimation", [](TestScript& s) { s.playAnimation("btn"); }, "\"btn\" has no sprite animator"},
        MissingCase{"moveAt", [](TestScript& s) { s.moveAt("ghost", 0, 0); }, "\"ghost\""},
        MissingCase{"makeChildOf", [](TestScript& s) { s.makeChildOf("pic", "ghost"); }, "\"ghost\""},
        MissingCase{"attach", [](TestScript& s) { s.attach<fwtest::Receiver>("ghost"); }, "\"ghost\""},
        MissingCase{"remove", [](TestScript& s) { s.remove<fwtest::Receiver>("pic"); }, "\"pic\" has no Receiver"},
        MissingCase{"show empty reference", [](TestScript& s) { s.activate(static_cast<eng::Object*>(nullptr)); },
                    "empty object reference"},
        MissingCase{"moveTo", [](TestScript& s) { s.moveTo("ghost", {.x = 1}); }, "\"ghost\""},
        MissingCase{"pulse", [](TestScript& s) { s.pulse("ghost"); }, "\"ghost\""},
        MissingCase{"stopTweens", [](TestScript& s) { s.stopTweens("ghost"); }, "\"ghost\""}));

// The portrait setting reaches the app at once, which proves that the next frame is what turns it
// back.
TEST_F(ScriptTest, ForcesLandscapeLeftEveryFrame) {
    h.world().setOrientation(eng::ScreenOrientation::Portrait);
    EXPECT_EQ(h.app().orientation, eng::ScreenOrientation::Portrait);
    h.step();
    EXPECT_EQ(h.app().orientation, eng::ScreenOrientation::LandscapeLeft);
}

// ---- tweens through the verbs ------------------------------------------------

TEST_F(ScriptTest, CompletionGoesToTheScriptsOwnObjectUnlessATargetIsGiven) {
    auto& receiver = h.world().create("receiver").add<fwtest::Receiver>();
    // The first tween names no target, so its completion goes to the script's own object; the
    // second hands its completion to the receiver. "click" carries no sprite, which scaling does
    // not need.
    run([&](TestScript& s) {
        s.moveTo("pic", {.x = 0, .time = 0.2f}, &TestScript::run);
        s.scaleTo("click", {.x = 2, .time = 0.2f}, &fwtest::Receiver::up, &receiver.object());
    });
    // The first completion calls "run" again; with the action still set it would start both tweens
    // anew.
    script().action = {};
    // Drops the "script.run" that started the tweens, so that the list below holds just the
    // completions.
    h.clearEvents();
    h.stepSeconds(0.3);
    EXPECT_THAT(h.calls(), ElementsAre("script.run", "receiver.up"));
}

// One leg takes 0.5 s by default: 1.1 at 0.5 s, 1.0 at 1.0 s and 1.1 again at 1.5 s. The z scale
// is not part of the swelling.
TEST_F(ScriptTest, PulseSwellsTo1_1AndBackForever) {
    run([](TestScript& s) { s.pulse("pic"); });
    h.stepSeconds(0.5);
    EXPECT_NEAR(obj("pic").localScale().x, 1.1f, 1e-4);
    EXPECT_NEAR(obj("pic").localScale().y, 1.1f, 1e-4);
    EXPECT_NEAR(obj("pic").localScale().z, 1.0f, 1e-4);
    h.stepSeconds(0.5);
    EXPECT_NEAR(obj("pic").localScale().x, 1.0f, 1e-4);
    h.stepSeconds(0.5);
    EXPECT_NEAR(obj("pic").localScale().x, 1.1f, 1e-4);
    run([](TestScript& s) { s.stopTweens("pic"); });
    // Stopping leaves the scale where it was rather than resetting it, so the value is read after
    // the stop and compared once more time has passed.
    float stoppedAt = obj("pic").localScale().x;
    h.stepSeconds(0.3);
    EXPECT_EQ(obj("pic").localScale().x, stoppedAt);
}

// Completions and delayed calls are steps of the script itself, named so
// that the compiler checks them; anything else stops the step with a fault.
struct RefusedStepCase {
    const char* what;
    std::function<void(TestScript&)> call;
    std::vector<const char*> named;  // what the fault names
};

class RefusedStepTest : public ScriptTest, public ::testing::WithParamInterface<RefusedStepCase> {};

// The refusal must come when the verb is called, not when the tween or the delay ends. The extra
// 0.5 s outlasts the 0.2 s of the cases, so a completion that slipped through would be seen.
TEST_P(RefusedStepTest, StopsTheStepWithAFaultNamingIt) {
    run(GetParam().call);
    ASSERT_EQ(h.faults().size(), 1u) << GetParam().what;
    EXPECT_THAT(h.faults()[0], HasSubstr("script.run"));
    for (const char* n : GetParam().named) EXPECT_THAT(h.faults()[0], HasSubstr(n));
    EXPECT_THAT(h.logLines(), Not(Contains("step done")));
    h.stepSeconds(0.5);
    EXPECT_THAT(h.calls(), ElementsAre("script.run")) << "nothing was called on completion";
}

INSTANTIATE_TEST_SUITE_P(Steps, RefusedStepTest,
                         ::testing::Values(RefusedStepCase{"a completion of another class",
                                                           [](TestScript& s) {
                                                               // No target is given, so the completion would go to
                                                               // the script's own class, which has no such step.
                                                               s.moveTo("pic", {.x = 0, .time = 0.2f},
                                                                        &fwtest::Receiver::up);
                                                           },
                                                           {"Receiver.up", "not a step of TestScript"}},
                                           RefusedStepCase{"a delayed call of another class",
                                                           [](TestScript& s) { s.after(0.2, &fwtest::Receiver::up); },
                                                           {"Receiver.up", "not a step of TestScript"}},
                                           RefusedStepCase{"a completion target without the step's class",
                                                           [](TestScript& s) {
                                                               // Here the step may belong to another class because
                                                               // a target is given, but the target must carry that
                                                               // class, and "click" does not.
                                                               s.scaleTo("pic", {.x = 2, .time = 0.2f},
                                                                         &fwtest::Receiver::up,
                                                                         &s.world().find("click"));
                                                           },
                                                           {"Receiver.up", "\"click\" carries no Receiver"}}));

// The given time is that of one leg: full size at 1.1 s, back at rest at 2.2 s. A y of 1 keeps the
// height as it is.
TEST_F(ScriptTest, APulseSwellsToItsOwnSizeOverItsOwnTime) {
    run([](TestScript& s) { s.pulse("pic", {.x = 1.15f, .y = 1, .seconds = 1.1f}); });
    h.stepSeconds(1.1);
    EXPECT_NEAR(obj("pic").localScale().x, 1.15f, 1e-4);
    EXPECT_NEAR(obj("pic").localScale().y, 1.0f, 1e-4);
    h.stepSeconds(1.1);
    EXPECT_NEAR(obj("pic").localScale().x, 1.0f, 1e-4);
}

// A roll may carry a time as well; the speed decides how long each turn
// takes. (-540 from 0 turns the short way, to -180: half a second a turn.)
TEST_F(ScriptTest, ARollThatCarriesATimeStillTurnsAtItsSpeed) {
    // At 360 degrees a second the half turn takes 0.5 s, so after 0.25 s it is at -90, which reads
    // as 270.
    run([](TestScript& s) { s.roll("pic", -540, 360, 0.3f); });
    h.stepSeconds(0.25);
    EXPECT_NEAR(obj("pic").eulerAngles().z, 270, 0.5f);  // 0.3 s a turn would have made it 210
    h.stepSeconds(0.25);
    EXPECT_NEAR(obj("pic").eulerAngles().z, 180, 0.5f);
    // The next turn starts from 0 again and so passes 270 once more; carrying on from 180 would
    // have given 90.
    h.stepSeconds(0.25);
    EXPECT_NEAR(obj("pic").eulerAngles().z, 270, 0.5f) << "and again";
}

// Two tweens run on the button together, a drop of one second and a pulse with legs of 0.5 s, so
// at half time the scale is at its peak while the button is still on its way.
TEST_F(ScriptTest, NextButtonDropsInAndPulsesWithTheSuccessCue) {
    run([](TestScript& s) {
        s.bringInNext(3.92f, -1.63f);
        s.successCue("pr1");
    });
    // The list gives the name of the object that played, not its clip, which is "task".
    EXPECT_THAT(h.played(), ElementsAre("tasksound"));
    EXPECT_TRUE(obj("pr1").get<eng::ParticleSystem>()->isPlaying());
    h.stepSeconds(0.5);
    EXPECT_NEAR(obj("next").localScale().x, 1.1f, 1e-4);
    // The button starts at x 0, so the expected place is 3.92 * 0.765625, about 3.00.
    EXPECT_NEAR(obj("next").position().x, 3.92f * 0.765625f, 1e-3);  // ease-out bounce at half time
    h.stepSeconds(0.5);
    EXPECT_NEAR(obj("next").position().x, 3.92f, 1e-4);
    EXPECT_NEAR(obj("next").position().y, -1.63f, 1e-4);
    EXPECT_NEAR(obj("next").localScale().x, 1.0f, 1e-4);  // back at rest after its second leg
}

}  // namespace

/*
 * Drives a sprite button frame by frame in a headless harness and checks what comes out: messages
 * to a target, sounds, sprite frames, scale and events. The fixture's tests start with load(),
 * which builds the scene and runs a first frame; pointer input then goes in through h, frames are
 * stepped, and the accessors read the result. got() and clips() are running records that no test
 * clears, so an expectation lists everything since the test began. The ButtonStartUp tests build
 * their own scenes, as they check the parts a button finds or adds for itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/platform/headless/Harness.h"
#include "engine/ui/UiButton.h"
#include "game/framework/SprelButton.h"
#include "receiver.h"

using game::SprelButton;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr eng::Vec2 kOff{4, 2};  // a spot well away from the button

// A scene with the button "btn" at the origin (1 x 1, frames and sounds set)
// sending "down" and "up" to "receiver".
class ButtonTest : public ::testing::Test {
protected:
    // configure runs after the defaults are set, so a test can override any of them; extra runs
    // last, so it can already look up "btn" and "receiver".
    void load(const std::function<void(SprelButton&)>& configure = {},
              const std::function<void(eng::World&)>& extra = {}) {
        h.load([&](eng::World& w) {
            for (const char* f : {"btn/up", "btn/down", "btn/pressed"}) eng::sprites(w).add({f, {1, 1}});
            auto& receiver = w.create("receiver");
            receiver.add<fwtest::Receiver>();
            auto& o = w.create("btn");
            o.add<eng::Sprite>().setFrame("btn/up");
            o.add<eng::Collider>().size = {1, 1, 0.2f};
            o.add<eng::AudioSource>();
            auto& b = o.add<SprelButton>();
            b.targetObject = &receiver;
            b.TouchDown = "down";
            b.TouchUp = "up";
            b.buttonDownSprite = "btn/down";
            b.buttonUpSprite = "btn/up";
            b.buttonPressedSprite = "btn/pressed";
            // Two of the sounds share their names with the messages. They cannot be mixed up:
            // got() holds only what the receiver heard, clips() only what was played.
            b.buttonDownSound = "down";
            b.buttonUpSound = "up";
            b.buttonPressedSound = "pressed";
            if (configure) configure(b);
            if (extra) extra(w);
        });
        // Lets the button start up before the test acts; what start-up logs is there by the time
        // load() returns.
        h.step();
    }
    eng::Object& btn() { return h.world().find("btn"); }
    SprelButton& button() { return *btn().get<SprelButton>(); }
    // Refers to the receiver's live list, so it needs the receiver to exist; the test that
    // destroys it reads h.calls() instead.
    const std::vector<std::string>& got() { return h.world().find("receiver").get<fwtest::Receiver>()->got; }
    // Reads x alone, which is enough while the swell is even; the test with an uneven resting
    // scale checks both axes.
    float scale() { return btn().localScale().x; }
    std::string frame() { return btn().get<eng::Sprite>()->frame; }
    // The one-shot sounds of the button, in order.
    std::vector<std::string> clips() const {
        std::vector<std::string> r;
        for (const auto& e : h.events())
            if (e.type == eng::EventType::Sound && e.action == "clip") r.push_back(e.name);
        return r;
    }
    // Presses and holds; the press ends only when the test calls h.release().
    void pressButton() { h.press("btn"); }

    eng::Harness h;
};

TEST_F(ButtonTest, TapSwellsSendsBothMessagesAndShowsThePressedFrameForItsWaitTime) {
    load();
    pressButton();
    // The touch is seen in this frame, but TouchDown waits for the swell to finish, so nothing has
    // been sent yet.
    h.step();
    EXPECT_FLOAT_EQ(scale(), 1.0f);  // the swell starts from the resting scale
    EXPECT_THAT(got(), IsEmpty());
    h.step(3);
    EXPECT_FLOAT_EQ(scale(), 1.1f);
    EXPECT_THAT(got(), ElementsAre("down"));
    EXPECT_THAT(clips(), ElementsAre("down"));
    EXPECT_EQ(frame(), "btn/down");

    h.release();
    // Lifting on the button plays "pressed", not "up"; the "up" sound belongs to sliding off.
    h.step(4);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_THAT(got(), ElementsAre("down", "up"));
    EXPECT_THAT(clips(), ElementsAre("down", "pressed"));
    EXPECT_EQ(frame(), "btn/pressed");
    // Brackets the wait: the pressed frame must outlast these 0.25 s and be gone 0.1 s later.
    h.stepSeconds(0.25);
    EXPECT_EQ(frame(), "btn/pressed");
    h.stepSeconds(0.1);
    EXPECT_EQ(frame(), "btn/up");

    h.tap("btn");  // idle again: the next tap counts
    h.step(8);
    EXPECT_THAT(got(), ElementsAre("down", "up", "down", "up"));
}

TEST_F(ButtonTest, SwellGrowsTheRestingScaleEvenlyOverScaleTimeAndReturnsToIt) {
    load([](SprelButton& b) {
        b.scaleTime = 0.1f;  // six frames
        // Set before the first frame, so this is the resting scale. The swell multiplies it by
        // 1.1: x goes from 2 to 2.2 and y from 3 to 3.3, and half-way they stand at 2.1 and 3.15.
        b.object().setLocalScale({2, 3, 1});
    });
    pressButton();
    h.step(4);  // the press frame and three more: half of scaleTime
    EXPECT_NEAR(btn().localScale().x, 2.1f, 1e-3);
    EXPECT_NEAR(btn().localScale().y, 3.15f, 1e-3);
    // Eight frames since the press, while the swell needs seven: the press frame and six of
    // growth. The scale must stop at its target in the spare one.
    h.step(4);
    EXPECT_FLOAT_EQ(btn().localScale().x, 2.2f);
    EXPECT_FLOAT_EQ(btn().localScale().y, 3.3f);
    h.release();
    h.step(4);
    EXPECT_NEAR(btn().localScale().x, 2.1f, 1e-3);  // half-way back
    h.step(4);
    EXPECT_FLOAT_EQ(btn().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(btn().localScale().y, 3.0f);
}

TEST_F(ButtonTest, UnknownFrameNameIsReportedAndThatFrameIsNeverShown) {
    // Misspelt on purpose: load() registers "btn/pressed", so this name matches no frame. The
    // report comes at start-up, before any press.
    load([](SprelButton& b) { b.buttonPressedSprite = "btn/presed"; });
    EXPECT_THAT(h.logLines(),
                ElementsAre("error: SprelButton on \"btn\": buttonPressedSprite \"btn/presed\" is no known frame"));
    h.tap("btn");
    h.step(4);
    EXPECT_EQ(frame(), "btn/down");  // the down frame stays until the up frame returns
    h.stepSeconds(0.4);
    EXPECT_EQ(frame(), "btn/up");
    EXPECT_THAT(got(), ElementsAre("down", "up"));
}

TEST_F(ButtonTest, WithoutSwellThePressIsHandledInTheFrameOfTheTouch) {
    // A target scale of 1 leaves nothing to grow, so messages need no swell frames. Later tests
    // use the same setting to keep their frame counts short.
    load([](SprelButton& b) { b.targetScale = 1; });
    pressButton();
    h.step();
    EXPECT_THAT(got(), ElementsAre("down"));
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    h.release();
    h.step();
    EXPECT_THAT(got(), ElementsAre("down", "up"));
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(ButtonTest, FingerThatSlidesOffAndLiftsElsewhereSendsNoTouchUp) {
    load();
    pressButton();
    h.step(4);
    // The finger is still down here, so the button swells back because of the move alone, and the
    // lift further on must add neither message nor sound.
    h.moveTo(kOff);
    h.step(4);
    EXPECT_FLOAT_EQ(scale(), 1.0f);  // swelled back as it slid off
    EXPECT_THAT(clips(), ElementsAre("down", "up"));
    EXPECT_EQ(frame(), "btn/up");
    h.release();
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down"));
    EXPECT_THAT(clips(), ElementsAre("down", "up"));

    h.tap("btn");  // the button is free for the next press at once
    h.step(8);
    EXPECT_THAT(got(), ElementsAre("down", "down", "up"));
}

TEST_F(ButtonTest, SlidingOffAndBackOnSwellsAgainWithoutASecondTouchDown) {
    load();
    pressButton();
    h.step(4);
    h.moveTo(kOff);
    h.step(4);
    h.moveTo({0, 0});
    h.step(4);
    EXPECT_FLOAT_EQ(scale(), 1.1f);
    // Sounds follow each swell, while TouchDown is sent once per press: the return plays "down"
    // again but adds no message.
    EXPECT_THAT(clips(), ElementsAre("down", "up", "down"));
    h.release();
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down", "up"));
    EXPECT_THAT(clips(), ElementsAre("down", "up", "down", "pressed"));
}

// One depth for the covering collider and whether the button should still get the press.
struct CoverCase {
    float z;  // depth of a second collider over the button (the camera looks along +z)
    bool pressed;
};

class ButtonCoverTest : public ButtonTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(ButtonCoverTest, PressCountsOnlyWhenNoColliderLiesInFront) {
    load([](SprelButton& b) { b.targetScale = 1; },
         [](eng::World& w) {
             auto& cover = w.create("cover");
             cover.setPosition({0, 0, GetParam().z});
             // Wider than the button on every side, so only depth decides which of the two is hit.
             cover.add<eng::Collider>().size = {3, 3, 0.2f};
         });
    h.tapAt({0, 0});
    h.step();
    if (GetParam().pressed)
        EXPECT_THAT(got(), ElementsAre("down", "up"));
    else
        EXPECT_THAT(got(), IsEmpty());
}

// Both colliders are 0.2 deep, so the button's front lies at z = -0.1. A cover at -1 has its front
// at -1.1, nearer the camera, and takes the press; at 1 its front is at 0.9, behind. At 0 the
// fronts tie, and the button must still get the press.
INSTANTIATE_TEST_SUITE_P(Depths, ButtonCoverTest,
                         ::testing::Values(CoverCase{-1, false}, CoverCase{0, true}, CoverCase{1, true}));

// A UI button takes a press before any collider (the pointer dispatch's
// rule): over its area the sprite button hears nothing, even with nothing in
// front of it, and beside it the sprite button takes the press as ever.
TEST_F(ButtonTest, APressThatAUiButtonTakesIsNotTheSpriteButtons) {
    load([](SprelButton& b) { b.targetScale = 1; },
         [](eng::World& w) {
             auto& panel = w.create("panelButton");
             panel.setPosition({0.4f, 0, 0});
             // Spans x from 0.2 to 0.6 and so overlaps the button's right part, which ends at 0.5.
             // The tap at 0.4 lies on both, the one at -0.3 on the sprite button alone.
             panel.add<eng::UiButton>().size = {0.4f, 2};
         });
    h.tapAt({0.4f, 0});
    h.step();
    EXPECT_THAT(got(), IsEmpty());
    h.tapAt({-0.3f, 0});
    h.step();
    EXPECT_THAT(got(), ElementsAre("down", "up"));
}

// An object number and the entry the receiver should record for it: with 0 the message carries no
// argument.
struct NumberCase {
    int objectNumber;
    const char* expected;
};

class ButtonNumberTest : public ButtonTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ButtonNumberTest, ObjectNumberIsPassedOnlyWhenNotZero) {
    load([](SprelButton& b) {
        b.ObjectNumber = GetParam().objectNumber;
        // Both messages use one method, so a tap must record the same entry twice, which checks
        // the number on the way down and on the way up.
        b.TouchDown = "number";
        b.TouchUp = "number";
    });
    h.tap("btn");
    h.step(8);
    EXPECT_THAT(got(), ElementsAre(GetParam().expected, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Numbers, ButtonNumberTest,
                         ::testing::Values(NumberCase{3, "number(3)"}, NumberCase{0, "number()"}));

TEST_F(ButtonTest, DisabledButtonIgnoresTapsUntilEnabled) {
    load();
    button().setEnabled(false);
    h.tap("btn");
    h.step(10);
    EXPECT_THAT(got(), IsEmpty());
    EXPECT_THAT(clips(), IsEmpty());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    button().setEnabled(true);
    // The tap made while disabled must not be kept for later: only this one shows up in the list.
    h.tap("btn");
    h.step(8);
    EXPECT_THAT(got(), ElementsAre("down", "up"));
}

TEST_F(ButtonTest, DisablingDuringAPressLetsThatPressFinish) {
    load();
    pressButton();
    h.step(4);
    // "down" has been sent by now. Disabling only refuses new presses; the running one still has
    // to deliver "up", unlike deactivating the object, which cuts the press off.
    button().setEnabled(false);
    h.release();
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down", "up"));
}

TEST_F(ButtonTest, ButtonThatDisablesItselfInItsStepIsOneShot) {
    load();
    // Runs inside the delivery of "up", so the button is disabled while its own press is still
    // being handled.
    h.world().find("receiver").get<fwtest::Receiver>()->onUp = [this] { button().setEnabled(false); };
    h.tap("btn");
    // Long enough for the press and the pressed frame's wait to end, so the second tap is refused
    // because the button is disabled and not because it is busy.
    h.stepSeconds(0.5);
    h.tap("btn");
    h.stepSeconds(0.5);
    EXPECT_THAT(got(), ElementsAre("down", "up"));
}

TEST_F(ButtonTest, ReactivatingTheObjectFreesAButtonWhosePressWasCutOff) {
    load();
    pressButton();
    h.step(4);
    eng::Object& o = btn();
    o.setActive(false);  // ends the press routine half-way
    // The finger lifts while the object is inactive, so the first press never gets its "up". The
    // button must not go on waiting for it once reactivated.
    h.release();
    h.step(2);
    o.setActive(true);
    h.step();
    h.tap("btn");
    h.step(8);
    EXPECT_THAT(got(), ElementsAre("down", "down", "up"));
}

TEST_F(ButtonTest, MissingMethodOnTheTargetLogsAnErrorAndNothingElse) {
    load([](SprelButton& b) {
        b.TouchDown = "";
        // The receiver object exists but has no method of this name. The error must name both the
        // message and the object, without raising a fault.
        b.TouchUp = "nosuch";
    });
    h.tap("btn");
    h.stepSeconds(0.5);
    EXPECT_THAT(h.logLines(), ElementsAre("error: message \"nosuch\" to \"receiver\" has no receiver"));
    EXPECT_THAT(h.faults(), IsEmpty());
    EXPECT_THAT(h.calls(), IsEmpty());
    EXPECT_THAT(clips(), ElementsAre("down", "pressed"));  // the press itself went on as usual
}

TEST_F(ButtonTest, TouchDownWithoutTargetIsReportedAndThePressGoesOn) {
    load([](SprelButton& b) { b.targetObject = nullptr; });
    h.tap("btn");
    h.stepSeconds(0.5);
    EXPECT_THAT(h.logLines(),
                ElementsAre("error: SprelButton on \"btn\": TouchDown \"down\" has no targetObject to go to"));
    EXPECT_THAT(clips(), ElementsAre("down", "pressed"));
    EXPECT_THAT(got(), IsEmpty());  // TouchUp goes only to a set target
}

TEST_F(ButtonTest, TargetDestroyedBeforeTheFirstPressReadsAsGone) {
    load();
    // targetObject was set, yet the log below is the one for a button without a target: the
    // reference must read as null once its object is gone.
    h.world().find("receiver").destroy();
    h.step();  // gone at the end of this frame, before any press
    h.tap("btn");
    h.stepSeconds(0.5);
    EXPECT_THAT(h.logLines(),
                ElementsAre("error: SprelButton on \"btn\": TouchDown \"down\" has no targetObject to go to"));
    EXPECT_THAT(h.calls(), IsEmpty());
    EXPECT_THAT(clips(), ElementsAre("down", "pressed"));  // the press itself went on as usual
}

TEST_F(ButtonTest, ViewCameraDestroyedBeforeTheFirstPressGivesWayToTheMainCamera) {
    load({}, [](eng::World& w) {
        auto& main = w.create("Main Camera");
        main.setPosition({0, 0, -10});
        main.add<eng::Camera>();
        // Overrides the camera the button would pick for itself. load() still runs its first frame
        // with "side" alive; the camera is destroyed only afterwards.
        w.find("btn").get<SprelButton>()->viewCamera = &w.create("side").add<eng::Camera>();
    });
    h.world().find("side").destroy();
    h.step();
    h.tap("btn");
    h.stepSeconds(0.5);
    EXPECT_THAT(got(), ElementsAre("down", "up"));
    // The fallback is stored: viewCamera itself now holds the main camera.
    EXPECT_EQ(button().viewCamera, eng::mainCamera(h.world()));
}

TEST_F(ButtonTest, TouchPressFollowsItsOwnFingerAndIgnoresOthersMeanwhile) {
    load();
    h.touch(5, {0, 0}, eng::TouchPhase::Began);
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down"));
    h.touch(7, {0.2f, 0.2f}, eng::TouchPhase::Began);  // a second finger on the button
    h.step(2);
    // Finger 7 went down and up on the button, yet neither counts, as the press belongs to finger
    // 5 until that one lifts.
    h.touch(7, {0.2f, 0.2f}, eng::TouchPhase::Ended);
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down"));
    h.touch(5, {0, 0}, eng::TouchPhase::Ended);
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down", "up"));
}

// Two fingers press two buttons; each button's press ends with its own
// finger's lifting, whichever lifts first.
TEST_F(ButtonTest, TwoFingersPressTwoButtonsAndEachIsReleasedByItsOwn) {
    load({}, [](eng::World& w) {
        auto& receiver = w.create("receiver2");
        receiver.add<fwtest::Receiver>();
        auto& o = w.create("btn2");
        // Covers x from 2.5 to 3.5, clear of the first button, and reports to its own receiver so
        // that the two lists stay apart.
        o.setPosition({3, 0, 0});
        o.add<eng::Sprite>().setFrame("btn/up");
        o.add<eng::Collider>().size = {1, 1, 0.2f};
        o.add<eng::AudioSource>();
        auto& b = o.add<SprelButton>();
        b.targetObject = &receiver;
        b.TouchDown = "down";
        b.TouchUp = "up";
    });
    const std::vector<std::string>& second = h.world().find("receiver2").get<fwtest::Receiver>()->got;
    h.pointer().fingerDown(1, {0, 0});
    h.pointer().fingerDown(2, {3, 0});
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down"));
    EXPECT_THAT(second, ElementsAre("down"));
    // The finger that went down last lifts first, so a button that ended its press on just any
    // lift would show up here.
    h.pointer().fingerUp(2);
    h.step(4);
    EXPECT_THAT(second, ElementsAre("down", "up")) << "the second finger ends its button's press";
    EXPECT_THAT(got(), ElementsAre("down")) << "and not the first's";
    h.pointer().fingerUp(1);
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down", "up"));
}

TEST_F(ButtonTest, TouchThatSlidesOffSendsNoTouchUp) {
    load();
    h.touch(2, {0, 0}, eng::TouchPhase::Began);
    h.step(4);
    // The touch version of sliding off: the same finger moves away, then ends there, with frames
    // between so that the button sees the move first.
    h.touch(2, kOff, eng::TouchPhase::Moved);
    h.step(4);
    h.touch(2, kOff, eng::TouchPhase::Ended);
    h.step(4);
    EXPECT_THAT(got(), ElementsAre("down"));
    EXPECT_THAT(clips(), ElementsAre("down", "up"));
}

TEST_F(ButtonTest, EventsAreRaisedInPressOrderToTheirSubscribers) {
    load([](SprelButton& b) { b.targetScale = 1; });
    std::vector<std::string> seen;
    // The handler copies the pointer "what", since note()'s parameter is gone once note() returns,
    // but refers to "seen", which outlives every frame run in this test.
    auto note = [&](const char* what) { return [&seen, what](SprelButton&) { seen.push_back(what); }; };
    button().ButtonDownEvent.subscribe(note("down"));
    // Keeps the number that subscribe() returns; unsubscribe() needs it to remove this one
    // handler.
    int autoFire = button().ButtonAutoFireEvent.subscribe(note("auto"));
    button().ButtonUpEvent.subscribe(note("up"));
    button().ButtonPressedEvent.subscribe(note("pressed"));
    pressButton();
    // Two held frames give two "auto" entries; the event repeats while the button is down, the
    // others come once per press.
    h.step(2);
    h.release();
    h.step();
    EXPECT_THAT(seen, ElementsAre("down", "auto", "auto", "up", "pressed"));

    seen.clear();
    button().ButtonAutoFireEvent.unsubscribe(autoFire);
    // Lets the pressed frame's wait run out, so that the button is idle for the next tap.
    h.stepSeconds(0.4);
    // No step follows before the check, so the tap itself has to run the frames for press and
    // release.
    h.tap("btn");
    EXPECT_THAT(seen, ElementsAre("down", "up", "pressed"));
}

TEST(ButtonStartUp, FitsACollider0_2DeepToTheSpriteAndAddsAQuietAudioSource) {
    eng::Harness h;
    h.load([](eng::World& w) {
        eng::sprites(w).add({"wide", {2.5f, 0.8f}});
        auto& o = w.create("btn");
        o.add<eng::Sprite>().setFrame("wide");
        // One named sound is enough to get an audio source; "silent" below names none and must get
        // none. The collider takes its width and height from the 2.5 x 0.8 frame.
        o.add<SprelButton>().buttonPressedSound = "click";
        auto& silent = w.create("silent");
        silent.add<eng::Sprite>().setFrame("wide");
        silent.add<SprelButton>();
    });
    h.step();
    auto* collider = h.world().find("btn").get<eng::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->size, (eng::Vec3{2.5f, 0.8f, 0.2f}));
    auto* source = h.world().find("btn").get<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_EQ(h.world().find("silent").get<eng::AudioSource>(), nullptr);
}

TEST(ButtonStartUp, TakesTheCameraOfTheNearestParentElseTheMainCamera) {
    eng::Harness h;
    h.load([](eng::World& w) {
        w.create("Main Camera").add<eng::Camera>();
        auto& ui = w.create("ui");
        ui.add<eng::Camera>();
        // Its parent carries a camera, which must win over the main one; "loose" has no parent and
        // falls back to the main camera.
        w.create("held", &ui).add<SprelButton>();
        w.create("loose").add<SprelButton>();
    });
    h.step();
    EXPECT_EQ(h.world().find("held").get<SprelButton>()->viewCamera, h.world().find("ui").get<eng::Camera>());
    EXPECT_EQ(h.world().find("loose").get<SprelButton>()->viewCamera, eng::mainCamera(h.world()));
}

}  // namespace

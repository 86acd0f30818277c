/*
 * Builds small scenes in code, steps their frames by hand through a Harness and compares what
 * happened with an exact list; tests that need no frames use a bare World instead. Recorder
 * components write each moment into a vector owned by the test, which is declared before the
 * Harness so that it outlives them. Loading already wakes and enables the components while start
 * waits for the next step, so many tests step once and clear the journal before the part they
 * check. Walker does the same for routines, noting frame numbers in a list of its own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PressReach.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/headless/Harness.h"
#include "engine/ui/UiButton.h"

using namespace eng;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records the moments it gets, in order, into a shared journal.
class Recorder : public Bound<Recorder> {
public:
    static constexpr const char* className = "Recorder";
    // Call by name goes through the names given here: sendMessage and delayed calls in the tests
    // reach ping, count and boom by these strings, so a renamed string must change in both places.
    static void bind(Binder<Recorder>& b) {
        b.method("ping", &Recorder::ping).method("count", &Recorder::count).method("boom", &Recorder::boom);
    }
    // The journal is borrowed and must outlive the component. With the default null, note() writes
    // nothing.
    explicit Recorder(std::vector<std::string>* journal = nullptr) : journal_(journal) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    // Silent unless asked, because an entry per frame would make the exact lists depend on how
    // many frames a test steps.
    void update() override {
        if (logUpdates) note("update");
    }
    void onPointerDown() override { note("down"); }
    void onPointerDrag() override { note("drag"); }
    void onPointerUp() override { note("up"); }
    void onTriggerEnter(Collider& other) override { note("trigger " + other.object().name()); }

    void ping() { note("ping"); }
    void count(int n) { note("count " + std::to_string(n)); }
    // The first entry proves that the call began. find() then throws a Fault, as no test creates
    // an object of that name, so a second entry would mean the fault had not ended the call.
    void boom() {
        note("boom");
        world().find("nowhere");
        note("after boom");  // never reached: the fault stops the call
    }

    bool logUpdates = false;

private:
    // Puts the object's name in front, as in "hero ping", so one journal can serve several objects
    // and still show their order against each other.
    void note(const std::string& s) {
        if (journal_) journal_->push_back(object().name() + " " + s);
    }
    std::vector<std::string>* journal_;
};

}  // namespace

TEST(Objects, FindsOnlyActiveObjectsByExactName) {
    Harness h;
    h.load([](World& w) {
        w.create("truck");
        Object& hidden = w.create("hidden");
        Object& parent = w.create("parent");
        w.create("child", &parent);
        hidden.setActive(false);
        // The child itself stays active; only its parent is switched off here, so the later lookup
        // of "child" tests the inherited state.
        parent.setActive(false);
    });
    World& w = h.world();
    EXPECT_EQ(w.find("truck").name(), "truck");
    EXPECT_EQ(w.tryFind("Truck"), nullptr);
    EXPECT_EQ(w.tryFind("hidden"), nullptr);
    EXPECT_EQ(w.tryFind("child"), nullptr) << "an inactive parent hides its children";
    // The two lookups differ on a miss: tryFind gives null, find throws.
    EXPECT_THROW(w.find("hidden"), Fault);
    // The new name counts at once, without a step, so whatever lookup by name relies on has to
    // follow setName.
    w.find("truck").setName("lorry");
    EXPECT_EQ(w.tryFind("truck"), nullptr);
    EXPECT_NE(w.tryFind("lorry"), nullptr);
}

// A music keeper destroys the newcomer of its name at awake: until the frame
// ends, the name must still lead to the object that stays.
TEST(Objects, FindPrefersTheObjectThatStaysAmongSameNamedOnes) {
    Harness h;
    h.load([](World& w) {
        // Created first and switched off, so a lookup that took the first object of the name would
        // return the wrong one.
        w.create("bgsound").setActive(false);
        w.create("bgsound");
    });
    World& w = h.world();
    Object& kept = w.find("bgsound");
    EXPECT_TRUE(kept.activeSelf()) << "the inactive one is never found";
    Object& newcomer = w.create("bgsound");
    // Two active objects now share the name and one is marked for destruction; the lookup must
    // pass over the marked one although it still exists.
    newcomer.destroy();
    EXPECT_EQ(&w.find("bgsound"), &kept);
    // Now both active ones are marked. With no better candidate, a marked object is still returned
    // rather than nothing.
    kept.destroy();
    EXPECT_NE(w.tryFind("bgsound"), nullptr) << "a destroyed object is found until the frame ends";
    h.step();
    EXPECT_EQ(w.tryFind("bgsound"), nullptr);
    EXPECT_EQ(w.objectCount(), 2u) << "the inactive one and the standard camera";
}

TEST(Objects, WorldTransformsFollowTheParent) {
    World w(Platform{});
    Object& parent = w.create("parent");
    parent.setPosition({2, 1, 0});
    parent.setEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    Object& child = w.create("child", &parent);
    child.setLocalPosition({1, 0, 0});
    // The parent's scale, turn and place apply in that order: (1, 0, 0) doubles to (2, 0, 0),
    // turns 90 degrees to (0, 2, 0) and moves by (2, 1, 0) to (2, 3, 0).
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // Sets a world position, so the local one has to be worked back through the parent's scale and
    // turn. Without that, reading it back would not give (0, 0, 5).
    child.setPosition({0, 0, 5});
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.position().z, 5, 1e-5);
    // The child was never turned itself; the 90 degrees come from the parent, and they also turn
    // its right from +x to +y.
    EXPECT_NEAR(child.eulerAngles().z, 90, 1e-3);
    Vec3 r = child.right();
    EXPECT_NEAR(r.x, 0, 1e-5);
    EXPECT_NEAR(r.y, 1, 1e-5);
}

TEST(Objects, SetParentKeepsWorldPlaceAndEulerAnglesStayInRange) {
    World w(Platform{});
    Object& a = w.create("a");
    a.setPosition({3, -1, 0});
    a.setEulerAngles({0, 0, -30});
    EXPECT_NEAR(a.eulerAngles().z, 330, 1e-3) << "angles are read back in [0, 360)";
    Object& root = w.create("root");
    root.setPosition({-2, 2, 0});
    root.setEulerAngles({0, 0, 45});
    root.setLocalScale({0.5f, 0.5f, 1});
    // The local values must change for the world ones to stay. The offset (5, -3) from the root,
    // turned back by 45 degrees and divided by 0.5, becomes about (2.83, -11.31); the local angle
    // becomes 330 - 45 = 285 and the local scale 2.
    a.setParent(&root);
    EXPECT_NEAR(a.position().x, 3, 1e-4);
    EXPECT_NEAR(a.position().y, -1, 1e-4);
    EXPECT_NEAR(a.eulerAngles().z, 330, 1e-3);
    EXPECT_NEAR(a.lossyScale().x, 1, 1e-4);
    // a already hangs under root, so this would close a loop of parents. It is refused with a
    // Fault.
    EXPECT_THROW(root.setParent(&a), Fault);
}

TEST(Objects, RotationHelpersTurnAboutOwnAxes) {
    World w(Platform{});
    Object& o = w.create("o");
    o.rotateSelf({0, 0, 30});
    // The second turn adds to the first, 30 + 30 = 60, where the setters below name a whole
    // rotation.
    o.rotateSelf({0, 0, 30});
    EXPECT_NEAR(o.eulerAngles().z, 60, 1e-3);
    o.setRotationAxisAngle(90, {1, 0, 0});
    EXPECT_NEAR(o.eulerAngles().x, 90, 1e-2);
    // Three different angles at once: setting and reading must apply the axes in the same order,
    // which turns about a single axis would not show.
    o.setEulerAngles({10, 20, 30});
    Vec3 e = o.eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST(Lifecycle, MomentsComeInOrderAndStartWaitsForTheFirstFrame) {
    std::vector<std::string> j;
    Harness h;
    h.load([&](World& w) {
        w.create("a").add<Recorder>(&j);
        w.create("b").add<Recorder>(&j);
    });
    // Each object is woken and enabled before the next one's turn, and no start has run although
    // the scene is complete.
    EXPECT_THAT(j, ElementsAre("a awake", "a enable", "b awake", "b enable"));
    j.clear();
    h.step();
    EXPECT_THAT(j, ElementsAre("a start", "b start"));
    j.clear();
    // A behaviour attached at run time is created at once and starts at the next frame's start-ups.
    h.world().find("a").add<Recorder>(&j);
    EXPECT_THAT(j, ElementsAre("a awake", "a enable"));
    h.step();
    EXPECT_THAT(j, ElementsAre("a awake", "a enable", "a start"));
}

TEST(Lifecycle, InactiveObjectsWakeWhenShownAndDisableWhenHidden) {
    std::vector<std::string> j;
    Harness h;
    h.load([&](World& w) {
        Object& panel = w.create("panel");
        panel.add<Recorder>(&j);
        // The component was added while the panel was still active, yet the journal stays empty.
        // Waking during a load must therefore wait until the scene is built, or this line would
        // come too late.
        panel.setActive(false);
    });
    h.step();
    EXPECT_TRUE(j.empty());
    Object* panel = nullptr;
    // find() skips inactive objects, so the hidden panel has to be looked for among all of them.
    h.world().forEachObject([&](Object& o) {
        if (o.name() == "panel") panel = &o;
    });
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    h.step();
    panel->setActive(false);
    // There is no step after the panel was hidden, so the disable must be heard within setActive
    // itself. The start needed the step before it.
    EXPECT_THAT(j, ElementsAre("panel awake", "panel enable", "panel start", "panel disable"));
}

TEST(Lifecycle, DestroyAndRemoveTakeEffectAtTheEndOfTheFrame) {
    std::vector<std::string> j;
    Harness h;
    h.load([&](World& w) {
        Object& a = w.create("a");
        a.add<Recorder>(&j);
        w.create("kid", &a);
    });
    h.step();
    Object& a = h.world().find("a");
    // Only marks the object. The message sent next is still delivered, and the disable comes when
    // the frame ends, which is why "a ping" stands before "a disable".
    a.destroy();
    EXPECT_NE(h.world().tryFind("a"), nullptr) << "still there until the frame ends";
    h.world().sendMessage(a, "ping");
    h.step();
    EXPECT_EQ(h.world().tryFind("a"), nullptr);
    EXPECT_EQ(h.world().tryFind("kid"), nullptr) << "children go with their parent";
    EXPECT_THAT(j, ElementsAre("a awake", "a enable", "a start", "a ping", "a disable"));

    h.load([&](World& w) { w.create("b").add<Recorder>(&j); });
    j.clear();
    Object& b = h.world().find("b");
    auto* r = b.get<Recorder>();
    // The component leaves lookups at once but is let go only at the end of the frame. It is
    // removed before its first frame, so the journal shows a disable without any start.
    b.remove(*r);
    EXPECT_EQ(b.get<Recorder>(), nullptr) << "a removed component is no longer found";
    h.step();
    EXPECT_THAT(j, ElementsAre("b disable"));
    // The object itself stays valid after the step; only its component is gone.
    EXPECT_TRUE(b.components().empty());
}

TEST(Lifecycle, GetInChildrenSkipsInactiveDescendants) {
    World w(Platform{});
    Object& root = w.create("root");
    // Created before the active child, so a search that ignored the active state would meet this
    // collider first.
    Object& off = w.create("off", &root);
    off.add<Collider>();
    off.setActive(false);
    EXPECT_EQ(root.getInChildren<Collider>(), nullptr);
    Object& on = w.create("on", &root);
    Collider& c = on.add<Collider>();
    EXPECT_EQ(root.getInChildren<Collider>(), &c);
}

TEST(CallByName, MessagesReachEveryReceiverAndReportNone) {
    std::vector<std::string> j;
    Harness h;
    h.load([&](World& w) {
        Object& o = w.create("target");
        o.add<Recorder>(&j);
        // A second receiver on the same object: a message does not stop at the first one that
        // knows the name, and both hear "ping" before either hears "count".
        o.add<Recorder>(&j);
        w.create("empty");
    });
    j.clear();
    World& w = h.world();
    EXPECT_TRUE(w.sendMessage(w.find("target"), "ping"));
    EXPECT_TRUE(w.sendMessage(w.find("target"), "count", 3));
    EXPECT_THAT(j, ElementsAre("target ping", "target ping", "target count 3", "target count 3"));
    EXPECT_FALSE(w.sendMessage(w.find("empty"), "ping"));
    // Exactly one line, so the two delivered messages logged nothing.
    EXPECT_THAT(h.logLines(), ElementsAre("error: message \"ping\" to \"empty\" has no receiver"));
    // Completions and delayed calls with unknown or empty names are silent.
    h.clearEvents();
    EXPECT_FALSE(w.callIfPresent(w.find("target"), "nothing"));
    EXPECT_FALSE(w.callIfPresent(w.find("target"), ""));
    EXPECT_TRUE(h.events().empty());
}

TEST(Faults, AFaultStopsOnlyItsCallbackAndIsLoggedOnce) {
    std::vector<std::string> j;
    Harness h;
    h.load([&](World& w) { w.create("hero").add<Recorder>(&j); });
    j.clear();
    // The Fault does not leave sendMessage. It is caught around the one callback and noted as
    // object and method, "hero.boom", and the next message finds the object still working.
    h.world().sendMessage(h.world().find("hero"), "boom");
    h.world().sendMessage(h.world().find("hero"), "ping");
    EXPECT_THAT(j, ElementsAre("hero boom", "hero ping"));
    EXPECT_THAT(h.faults(), ElementsAre("hero.boom: no active object named \"nowhere\""));
}

TEST(Scheduling, DelayedCallsFireOnTimeAndUnknownNamesAreSilent) {
    std::vector<std::string> j;
    Harness h;
    h.load([&](World& w) { w.create("s").add<Recorder>(&j); });
    h.step();
    j.clear();
    auto& r = *h.world().find("s").get<Recorder>();
    h.world().scheduler().after(r, 1.2, "ping");
    h.world().scheduler().after(r, 0.5, "no such step");
    // At 60 frames a second 1.2 s is 72 frames. This runs 71 of them, in which "ping" must stay
    // silent, and the next step is the one it is due in. The unknown name falls due on the way, at
    // 0.5 s.
    h.stepSeconds(1.2 - h.dt());
    EXPECT_TRUE(j.empty());
    h.step();
    EXPECT_THAT(j, ElementsAre("s ping"));
    EXPECT_TRUE(h.faults().empty());
}

namespace {
// Routines that note the frame in which each part runs, so a test can tell a continuation in the
// same frame from one in a later frame.
class Walker : public Bound<Walker> {
public:
    static constexpr const char* className = "Walker";
    static void bind(Binder<Walker>&) {}
    std::vector<std::string> steps;
    double startedAt = 0;

    // Begins in the frame in which it is awaited, and its caller goes on in the frame in which it
    // ends. Only nextFrame() inside it costs time.
    Routine inner() {
        steps.push_back("inner " + std::to_string(world().time().frame));
        co_await nextFrame();
        steps.push_back("inner done " + std::to_string(world().time().frame));
    }
    Routine walk() {
        steps.push_back("begin " + std::to_string(world().time().frame));
        co_await waitSeconds(0.5);
        steps.push_back("half " + std::to_string(world().time().frame));
        co_await inner();
        steps.push_back("end " + std::to_string(world().time().frame));
    }
    // Waits a frame first, so the fault arises when the scheduler resumes the routine and not
    // inside the call that starts it.
    Routine failing() {
        co_await nextFrame();
        world().find("ghost");
        steps.push_back("unreachable");
    }
    // Has no end of its own, so it serves to show that a scene load drops routines still running.
    Routine forever() {
        for (;;) {
            co_await waitRealSeconds(0.1);
            steps.push_back("tick");
        }
    }
};
}  // namespace

TEST(Routines, WaitsNestAndResumeInLaterFrames) {
    Harness h;
    h.load([](World& w) { w.create("w").add<Walker>(); });
    h.step();
    Walker& wk = *h.world().find("w").get<Walker>();
    h.world().scheduler().start(wk, wk.walk());  // runs to its first wait at once (frame 1)
    // Runs past frame 31, where the walk ends, so a surplus entry or a routine left behind would
    // show.
    h.step(40);
    // Started after frame 0; 0.5 s at 60 fps later is frame 30; the nested routine takes one frame more.
    EXPECT_THAT(wk.steps, ElementsAre("begin 1", "half 30", "inner 30", "inner done 31", "end 31"));
    EXPECT_EQ(h.world().scheduler().routineCount(), 0u);
}

TEST(Routines, AFaultEndsTheRoutineAndALoadDropsTheRest) {
    Harness h;
    h.load([](World& w) { w.create("w").add<Walker>(); });
    h.step();
    Walker& wk = *h.world().find("w").get<Walker>();
    h.world().scheduler().start(wk, wk.failing());
    h.world().scheduler().start(wk, wk.forever());
    // 13 frames are about 0.217 s: room for the ticks at 0.1 and 0.2 s but not for a third. The
    // failing routine ends on the way.
    h.step(13);
    EXPECT_THAT(h.faults(), ElementsAre("w.routine: no active object named \"ghost\""));
    EXPECT_EQ(std::count(wk.steps.begin(), wk.steps.end(), "tick"), 2);
    // The one left is forever(): a fault ends its own routine and not another of the same
    // component.
    EXPECT_EQ(h.world().scheduler().routineCount(), 1u);
    h.load([](World& w) { w.create("other"); }, 1);
    EXPECT_EQ(h.world().scheduler().routineCount(), 0u);
    h.step(20);  // nothing of the old scene runs, nothing crashes
}

TEST(Scenes, LoadsAtTheEndOfTheFrameAndKeepsKeepAliveObjects) {
    Harness h;
    // A scene is a function that builds it, kept under a build index. Nothing is created until
    // that index is loaded.
    h.world().registerScene(0, [](World& w) {
        w.create("menu");
        w.create("music").keepAlive();
    });
    h.world().registerScene(1, [](World& w) { w.create("level"); });
    h.load(0);
    h.step();
    // Only asks for the load. The step below finishes the frame with the old scene and then makes
    // the change, sparing the object marked keepAlive.
    h.world().loadScene(1);
    EXPECT_NE(h.world().tryFind("menu"), nullptr) << "the load waits for the end of the frame";
    h.step();
    EXPECT_EQ(h.world().tryFind("menu"), nullptr);
    EXPECT_NE(h.world().tryFind("music"), nullptr);
    EXPECT_NE(h.world().tryFind("level"), nullptr);
    EXPECT_EQ(h.world().sceneIndex(), 1);
    auto scenes = h.eventsOf(EventType::Scene);
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].index, 1);

    // No scene has this index. The fault is reported under "(world)", as no component is running,
    // and the level must survive, so the index has to be checked before the old scene is taken
    // down.
    h.world().loadScene(4);
    h.step();
    EXPECT_THAT(h.faults(), ElementsAre("(world).loadScene: no scene with build index 4"));
    EXPECT_NE(h.world().tryFind("level"), nullptr) << "a missing scene leaves the current one";
}

TEST(Picking, PointerCallbacksGoToTheNearestColliderInDepth) {
    std::vector<std::string> j;
    Harness h;
    h.load([&](World& w) {
        Object& back = w.create("back");
        back.setPosition({1, 1, 5});
        // Covers x and y from 0 to 2 at depth 5, while the front box covers x 1 to 2 and y 0.5 to
        // 1.5 at depth 0. The press at (1.5, 1) lies over both, and the camera at z = -10 is
        // nearer to the front one.
        back.add<Collider>().size = {2, 2, 0.2f};
        back.add<Recorder>(&j);
        Object& front = w.create("front");
        front.setPosition({1.5f, 1, 0});
        front.add<Collider>().size = {1, 1, 0.2f};
        front.add<Recorder>(&j);
    });
    h.step();
    j.clear();
    h.pressAt({1.5f, 1});
    h.step();
    // The finger leaves the front box and touches a corner of the back one, yet drag and up stay
    // with the object that took the down.
    h.moveTo({0, 0});
    h.step();
    h.release();
    h.step();
    EXPECT_THAT(j, ElementsAre("front down", "front drag", "front up"));
    j.clear();
    h.tapAt({0.2f, 1.5f});  // only the back one is under this point
    EXPECT_THAT(j, ElementsAre("back down", "back up"));
    // Projects the front box's centre to the screen and casts a ray back through that point, the
    // way a pointer position is turned into a hit.
    auto hit = eng::raycast(h.world(), eng::mainCamera(h.world())->screenRay([&] {
        Vec3 s = eng::mainCamera(h.world())->worldToScreen({1.5f, 1, 0});
        return Vec2{s.x, s.y};
    }()));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "front");
    EXPECT_NEAR(hit->distance, 9.9f, 1e-4) << "camera at z = -10, box front face at -0.1";
}

// The dispatch owns a press: its drag and its up go to the behaviours that
// heard its down, by id, and to no other; not to one added to the object
// while the finger is down (even one that took the place of a removed one),
// nor to one switched on only then. Each hears the next press of its own.
TEST(Picking, APressIsHeardToItsEndOnlyByTheBehavioursThatHeardItBegin) {
    std::vector<std::string> j;
    // Returns the pointer entries since the last call and empties the journal, leaving out awake,
    // enable, start and disable, which this test also causes.
    auto pointerMoments = [&j] {
        std::vector<std::string> r;
        for (const std::string& e : j)
            if (e.ends_with(" down") || e.ends_with(" drag") || e.ends_with(" up")) r.push_back(e);
        j.clear();
        return r;
    };
    Harness h;
    h.load([&](World& w) {
        Object& piece = w.create("piece");
        piece.add<Collider>().size = {1, 1, 0.2f};
        piece.add<Recorder>(&j);
        // Switched off before the press, so it misses the down. Switching it on later must not
        // bring it into a press already under way.
        piece.add<Recorder>(&j).setEnabled(false);
    });
    h.step();
    Object& piece = h.world().find("piece");
    Recorder* first = piece.get<Recorder>();
    j.clear();
    h.pressAt({0, 0});
    h.step();
    EXPECT_THAT(pointerMoments(), ElementsAre("piece down")) << "the one switched off hears nothing";
    piece.remove(*first);
    for (const auto& c : piece.components()) c->setEnabled(true);
    // Ends the frame, which completes the removal before the next component is added.
    h.step();
    piece.add<Recorder>(&j);  // after the removal: it may take the removed one's memory
    h.moveTo({0.2f, 0});
    h.step();
    h.release();
    h.step();
    EXPECT_THAT(pointerMoments(), IsEmpty())
        << "neither the one switched on nor the one added during the press hears its drag or up";
    // The first recorder is gone; the two that answer are the one switched on and the one added
    // during the earlier press. Both hear the down before either hears the up.
    h.tapAt({0, 0});
    EXPECT_THAT(pointerMoments(), ElementsAre("piece down", "piece down", "piece up", "piece up"))
        << "a press of their own";
}

// What a press reaches, as the sprite button and the offers ask it: the UI
// button that takes it, else the first collider it meets, where another
// collider less than 0.01 nearer is the same surface and not in front.
TEST(Picking, APressReachesTheButtonThatTakesItElseTheFirstCollider) {
    Harness h;
    h.load([](World& w) {
        auto box = [&](const char* name, Vec3 at) {
            Object& o = w.create(name);
            o.setPosition(at);
            o.add<Collider>().size = {1, 1, 0.2f};
        };
        // Each box is 1 wide, so this one spans x -0.5 to 0.5 and shares x 0.3 to 0.5 with
        // sameDepth and -0.5 to -0.3 with inFront. The points at 0.4 and -0.4 below lie in these
        // overlaps.
        box("piece", {0, 0, 0});
        box("sameDepth", {0.8f, 0, -0.005f});
        box("inFront", {-0.8f, 0, -0.5f});
        Object& ui = w.create("ui");
        ui.setPosition({0, 1, 0});
        // Takes presses from y 0.8 to 1.2 and x -1.5 to 1.5, which includes the point (0, 1) in
        // the middle of underUi.
        ui.add<UiButton>().size = {3, 0.4f};
        box("underUi", {0, 1, -1});
    });
    World& w = h.world();
    const Camera& cam = *mainCamera(w);
    // Turns a point on the plane z = 0 into screen coordinates, as pressReaches expects the press
    // there.
    auto reaches = [&](const char* name, Vec2 at) {
        Vec3 s = cam.worldToScreen({at.x, at.y, 0});
        return pressReaches(w, w.find(name), cam, {s.x, s.y});
    };
    EXPECT_EQ(aimPoint(w.find("piece")), (Vec2{0, 0}));
    EXPECT_TRUE(reaches("piece", {0, 0}));
    EXPECT_TRUE(reaches("piece", {0.4f, 0})) << "0.005 nearer is not in front";
    EXPECT_FALSE(reaches("piece", {-0.4f, 0})) << "0.5 nearer is";
    EXPECT_TRUE(reaches("inFront", {-0.4f, 0}));
    EXPECT_FALSE(reaches("piece", {0, 0.9f})) << "the UI button takes it, though the piece lies under";
    EXPECT_FALSE(reaches("underUi", {0, 1})) << "nearer than anything, but under a UI button's area";
    EXPECT_TRUE(reaches("ui", {0, 1}));
    // The same point now gives the opposite answers: the press falls through to the collider, and
    // the button no longer counts as reached.
    w.find("ui").get<UiButton>()->interactable = false;
    EXPECT_TRUE(reaches("underUi", {0, 1})) << "a button that is not interactable takes nothing";
    EXPECT_FALSE(reaches("ui", {0, 1}));
}

TEST(Triggers, EnteredOnceWhenAColliderFirstOverlaps) {
    std::vector<std::string> j;
    Harness h;
    h.load([&](World& w) {
        Object& zone = w.create("zone");
        auto& c = zone.add<Collider>();
        c.isTrigger = true;
        zone.add<Recorder>(&j);
        Object& tool = w.create("tool");
        tool.setPosition({3, 0, 0});
        tool.add<Collider>();
        tool.add<Recorder>(&j);
    });
    h.step();
    j.clear();
    Object& tool = h.world().find("tool");
    tool.setPosition({0.9f, 0, 0});
    // The overlap lasts for three steps but is reported in one of them, once to each side, though
    // only the zone is a trigger.
    h.step(3);
    EXPECT_THAT(j, ElementsAre("zone trigger tool", "tool trigger zone"));
    tool.setPosition({3, 0, 0});
    // The step while they are apart ends the contact. The next overlap is then a new one and adds
    // two more entries, 2 + 2 = 4.
    h.step();
    tool.setPosition({0, 0.5f, 0});
    h.step();
    EXPECT_EQ(j.size(), 4u) << "leaving and coming back enters again";
}

// A contact needs each of the two to meet the other's layer; a collider
// without a list meets every layer, one with an empty list meets none.
TEST(Triggers, ReportOnlyPairsWhoseLayersMeetEachOther) {
    using Meets = std::optional<std::vector<std::string>>;
    struct Case {
        const char* what;
        std::string triggerLayer, otherLayer;
        Meets triggerMeets, otherMeets;
        bool contact;
    };
    // In these rows {} is an optional without a value, so no list at all. The list that is present
    // but empty has to be written out as a vector, or the last row would set up the same scene as
    // the first and expect the opposite.
    const Case cases[] = {
        {"both on the default layer", "default", "default", {}, {}, true},
        {"the trigger meets the other's layer", "tool", "crack", Meets{{"crack"}}, {}, true},
        {"the trigger meets another layer", "tool", "default", Meets{{"crack"}}, {}, false},
        {"the other does not meet the trigger's", "tool", "crack", {}, Meets{{"zone"}}, false},
        {"the trigger meets no layer", "default", "default", Meets{std::vector<std::string>{}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> j;
        Harness h;
        h.load([&](World& w) {
            Object& zone = w.create("zone");
            auto& t = zone.add<Collider>();
            t.isTrigger = true;
            t.layer = c.triggerLayer;
            t.meets = c.triggerMeets;
            // Only the zone records, so a contact shows as one entry and no contact as an empty
            // journal.
            zone.add<Recorder>(&j);
            Object& tool = w.create("tool");
            tool.setPosition({3, 0, 0});
            auto& o = tool.add<Collider>();
            o.layer = c.otherLayer;
            o.meets = c.otherMeets;
        });
        h.step();
        j.clear();
        h.world().find("tool").setPosition({0.5f, 0, 0});
        h.step(2);
        EXPECT_EQ(j, c.contact ? std::vector<std::string>{"zone trigger tool"} : std::vector<std::string>{});
    }
}

// Layers filter contacts only: the pointer still picks a collider that meets nothing.
TEST(Triggers, LayersDoNotHideAColliderFromThePointer) {
    Harness h;
    h.load([](World& w) {
        Object& cam = w.create("camera");
        cam.setPosition({0, 0, -10});
        cam.add<Camera>();
        auto& c = w.create("box").add<Collider>();
        c.layer = "tool";
        // A list that is present but empty, so this box takes part in no contact whatever the
        // other's layer.
        c.meets = std::vector<std::string>{};
    });
    Vec3 s = mainCamera(h.world())->worldToScreen({0, 0, 0});
    auto hit = raycast(h.world(), mainCamera(h.world())->screenRay({s.x, s.y}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "box");
}

// A NaN or infinite touch pressed a button that was not there (and skipped
// level 1): NaN passed every comparison of the ray's slab test.
TEST(Picking, ARayFromNoPlaceMeetsNothing) {
    Harness h;
    h.load([](World& w) {
        Object& cam = w.create("camera");
        cam.setPosition({0, 0, -10});
        cam.add<Camera>();
        w.create("button").add<Collider>().size = {2, 2, 0.2f};
    });
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const Camera* cam = mainCamera(h.world());
    Vec3 middle = cam->worldToScreen({0, 0, 0});
    // The control: from the same camera a finite point at the middle does hit the button, so the
    // misses below come from the numbers and not from the scene.
    ASSERT_TRUE(raycast(h.world(), cam->screenRay({middle.x, middle.y})));
    // Bad values in x alone, in y alone and in both, since a test that looked at one coordinate
    // would let the other through.
    for (Vec2 at : {Vec2{nan, nan}, Vec2{nan, middle.y}, Vec2{middle.x, nan}, Vec2{inf, middle.y}, Vec2{-inf, -inf},
                    Vec2{middle.x, inf}}) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        EXPECT_FALSE(raycast(h.world(), cam->screenRay(at)));
    }
    // These rays are made by hand and do not pass through screenRay, so raycast itself has to
    // refuse a direction that is not a number.
    EXPECT_FALSE(raycast(h.world(), Ray{{0, 0, -10}, {nan, 0, 1}}));
    EXPECT_FALSE(raycast(h.world(), Ray{{0, 0, -10}, {0, 0, nan}}));
}

// What the world keeps pointers to (the pressed button and object, routine
// frames, delayed calls) must never outlive what they point at, whatever the
// game does from its callbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/headless/Harness.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiButton.h"

using namespace eng;
using ::testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

// Counts its clicks. The button finds the method by the name given in bind, not through a pointer
// to it.
class Clicked : public Bound<Clicked> {
public:
    static constexpr const char* className = "Clicked";
    static void bind(Binder<Clicked>& b) { b.method("hit", &Clicked::hit); }
    void hit() { ++hits; }
    int hits = 0;
};

// A scene with a standard UI button "button" at the origin whose click calls
// "hit" on "script".
void buttonScene(World& w) {
    Object& script = w.create("script");
    script.add<Clicked>();
    auto& button = w.create("button").add<UiButton>();
    button.target = &script;
    button.method = "hit";
}

// Writes what its object hears, and whether it is still there, into a journal.
class Witness : public Bound<Witness> {
public:
    static constexpr const char* className = "Witness";
    static void bind(Binder<Witness>& b) { b.method("ping", &Witness::ping); }
    explicit Witness(Journal* j = nullptr, int addOnDisable = 0) : journal(j), addOnDisable(addOnDisable) {}
    // Writes through journal, so a Witness needs one by the time it goes. It uses the copied name
    // because its object may already be partly torn down.
    ~Witness() override { journal->push_back(name + " gone"); }

    // Copied here, so a Witness destroyed before its start would report an empty name. The tests
    // step once first.
    void start() override { name = object().name(); }
    void onEnable() override {
        for (int i = 0; i < addOnEnable; ++i) object().add<Collider>();
    }
    void onDisable() override {
        journal->push_back(object().name() + " disable");
        // Grows the component list from inside a callback. A caller that kept an iterator or
        // reference into that list across the call could be left with a dangling one.
        for (int i = 0; i < addOnDisable; ++i) object().add<Collider>();
    }
    void onPointerDown() override { journal->push_back("down"); }
    void onPointerDrag() override { journal->push_back("drag"); }
    void onPointerUp() override { journal->push_back("up"); }
    void ping() { journal->push_back("ping"); }

    // A routine waiting long, holding a local that reports its end through the
    // behaviour: the frame must go while the behaviour is still there.
    Routine wait() {
        // Lives in the coroutine frame, so its destructor runs when the suspended frame is
        // destroyed. It reads journal and name through self, which is valid only while the
        // behaviour still exists.
        struct Farewell {
            Witness& self;
            ~Farewell() { self.journal->push_back("routine of " + self.name + " freed"); }
        } farewell{*this};
        co_await waitSeconds(100);
    }

    // Borrowed from the test. Each test declares its Journal before the Harness, so that it
    // outlives the entries written while the world is torn down.
    Journal* journal;
    int addOnDisable;
    int addOnEnable = 0;
    std::string name;
};

}  // namespace

TEST(PressedButton, ARemovedOrHiddenButtonClicksNothingOnRelease) {
    Harness h;
    h.load(buttonScene);
    h.step();
    World& w = h.world();
    Clicked& script = *w.find("script").get<Clicked>();
    // Shows that the button does work; otherwise a count of zero later on would prove nothing.
    h.tapAt({0, 0});
    EXPECT_EQ(script.hits, 1) << "a press and release over the button is a click";

    h.pressAt({0, 0});
    h.step();
    Object& button = w.find("button");
    button.remove(*button.get<UiButton>());
    h.step();
    h.release();
    h.step();

    h.load(buttonScene);
    h.step();
    // The load replaced the old scene, so script must not be used any more and the new one is
    // looked up.
    Clicked& again = *w.find("script").get<Clicked>();
    h.pressAt({0, 0});
    h.step();
    // No step comes between hiding and releasing, so the release itself has to notice.
    w.find("button").setActive(false);
    h.release();
    h.step();

    EXPECT_EQ(again.hits, 0);
    EXPECT_TRUE(h.faults().empty());
}

TEST(PressedObject, AnObjectSwitchedOffWhileHeldHearsNoMoreDragOrRelease) {
    Journal j;
    Harness h;
    h.load([&](World& w) {
        Object& piece = w.create("piece");
        piece.add<Collider>();
        piece.add<Witness>(&j);
    });
    h.step();
    h.pressAt({0, 0});
    h.step();
    h.moveTo({0.2f, 0});
    h.step();
    Object& piece = h.world().find("piece");
    piece.setActive(false);
    // Would add a second "drag", and the release below an "up", if the held object were still
    // being told.
    h.moveTo({0.4f, 0});
    h.step();
    h.release();
    h.step();
    EXPECT_THAT(j, ElementsAre("down", "drag", "piece disable"));
}

TEST(Destroy, OnDisableMayAddComponentsWhileItsObjectGoesOrIsSwitchedOff) {
    Journal j;
    Harness h;
    h.load([&](World& w) {
        w.create("going").add<Witness>(&j, 20);
        w.create("blinking").add<Witness>(&j, 20);
    });
    h.step();
    World& w = h.world();
    // Takes effect at the next step, while setActive acts at once. That is why "blinking disable"
    // comes first in the journal although this call was made earlier.
    w.find("going").destroy();
    Object& blinking = w.find("blinking");
    blinking.setActive(false);
    // Set only now, so that the first enabling added nothing. The count goes from 1 to 21 on
    // switching off and to 41 on switching on again.
    blinking.get<Witness>()->addOnEnable = 20;
    blinking.setActive(true);
    h.step();
    EXPECT_EQ(w.tryFind("going"), nullptr);
    EXPECT_EQ(blinking.components().size(), 1u + 40u) << "20 from onDisable, 20 from onEnable";
    EXPECT_THAT(j, ElementsAre("blinking disable", "going disable", "going gone"));
}

TEST(Routines, AFrameIsFreedBeforeItsBehaviourGoes) {
    Journal j;
    {
        // In a scope of its own, since the "at exit" entries are written only when the harness is
        // destroyed, and that must happen before the journal is checked.
        Harness h;
        h.load([&](World& w) {
            w.create("destroyed").add<Witness>(&j);
            w.create("removed").add<Witness>(&j);
            w.create("unloaded").add<Witness>(&j);
            w.create("at exit").keepAlive();
        });
        h.world().find("at exit").add<Witness>(&j);
        h.step();
        World& w = h.world();
        for (const char* name : {"destroyed", "removed", "unloaded", "at exit"}) {
            Witness& wi = *w.find(name).get<Witness>();
            // Ties the routine to wi, whose end must also end the routine.
            w.scheduler().start(wi, wi.wait());
        }
        w.find("destroyed").destroy();
        Object& removed = w.find("removed");
        removed.remove(*removed.get<Witness>());
        h.step();
        h.load([](World& w2) { w2.create("next"); }, 1);
        // Four routines were started, and three ended with their behaviours.
        EXPECT_EQ(w.scheduler().routineCount(), 1u) << "the kept-alive object's routine goes on";
    }
    // Each behaviour writes its entries in the order disabled, frame freed, gone. The one left at
    // exit has no "disable" entry: tearing down the world frees the frame first but does not call
    // onDisable.
    EXPECT_THAT(j,
                ElementsAre("destroyed disable", "routine of destroyed freed", "destroyed gone", "removed disable",
                            "routine of removed freed", "removed gone", "unloaded disable", "routine of unloaded freed",
                            "unloaded gone", "routine of at exit freed", "at exit gone"));
}

TEST(Scheduling, ARemovedBehaviourGetsNoDelayedCallsAndItsRoutinesEnd) {
    Journal j;
    Harness h;
    h.load([&](World& w) {
        Object& o = w.create("o");
        o.add<Witness>(&j);
        o.add<Witness>(&j);
    });
    h.step();
    World& w = h.world();
    Object& o = w.find("o");
    // Two components of the same class, so they are told apart by position and not by get.
    auto& first = static_cast<Witness&>(*o.components()[0]);
    auto& second = static_cast<Witness&>(*o.components()[1]);
    w.scheduler().after(first, 0, "ping");  // due this very frame, after the removal was asked
    w.scheduler().after(first, 0.5, "ping");
    // The control: it shares object, delay and method with the call above, but its behaviour
    // stays.
    w.scheduler().after(second, 0.5, "ping");
    w.scheduler().start(first, first.wait());
    o.remove(first);
    h.step(60);
    // The single "ping" is from second. One from first's call with no delay would stand before "o
    // gone".
    EXPECT_THAT(j, ElementsAre("o disable", "routine of o freed", "o gone", "ping"));
    EXPECT_EQ(w.scheduler().delayedCount(), 0u);
    EXPECT_EQ(w.scheduler().routineCount(), 0u);
}

TEST(Scenes, ALoadEndsTheOldScenesTweensAndDelayedCallsButNotThoseOfKeptObjects) {
    Journal j;
    Harness h;
    h.world().registerScene(1, [&](World& w) {
        w.create("level").add<Witness>(&j);
        w.create("music").keepAlive();
    });
    h.world().registerScene(2, [](World& w) { w.create("next level"); });
    h.load(1);
    Object& music = h.world().find("music");
    music.add<Witness>(&j);
    h.step();
    World& w = h.world();
    Object& level = w.find("level");
    // Moves x to 5 in 2 seconds and then calls "ping". Level and music get the same tween and the
    // same delayed call, so they differ only in whether they are kept.
    eng::tweens(w).move(level, {"x", 5, "time", 2, "oncomplete", "ping"});
    eng::tweens(w).move(music, {"x", 5, "time", 2, "oncomplete", "ping"});
    w.scheduler().after(*level.get<Witness>(), 1, "ping");
    w.scheduler().after(*music.get<Witness>(), 1, "ping");
    w.loadScene(2);
    h.step();
    // Drops the entries the load itself caused, so that only later calls are left to check.
    j.clear();
    h.step(120);
    // Had the old level's work survived, there would be four.
    EXPECT_THAT(j, ElementsAre("ping", "ping")) << "the music's delayed call and tween completion";
    EXPECT_EQ(music.position().x, 5);
    // The level's tween ended with its scene and the music's by finishing.
    EXPECT_EQ(eng::tweens(w).count(), 0u);
}

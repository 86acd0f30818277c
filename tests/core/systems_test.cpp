/*
 * Pins down what a World tells its systems and in which order. Probe, a system, and Mover, a
 * behaviour, write into one Journal, so phases, component arrivals and the behaviour's own moments
 * form a single sequence that can be compared as a whole. The tests register small scenes, advance
 * frames by hand with step and clear the journal between stages. Both writers hold on to the
 * journal without owning it, so each test declares it before the World and it outlives them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace eng;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A world without the engine's systems, and one system that writes down what
// the world tells it, next to what the world's own moments do.

namespace {

using Journal = std::vector<std::string>;

const char* phaseName(Phase p) {
    switch (p) {
        case Phase::Pointer: return "Pointer";
        case Phase::Triggers: return "Triggers";
        case Phase::Tweens: return "Tweens";
        case Phase::Animate: return "Animate";
        case Phase::FrameEnd: return "FrameEnd";
        case Phase::SceneUnload: return "SceneUnload";
        case Phase::SceneBuilt: return "SceneBuilt";
    }
    return "?";
}

class Probe : public System {
public:
    explicit Probe(Journal& j) : j_(j) {}
    void add(Component& c) override { j_.push_back("add " + c.object().name()); }
    void forget(Component& c) override { j_.push_back("forget " + c.object().name()); }
    void advance(Phase phase, const Time& time) override {
        // to_string prints six decimals, so a step of 0.5 seconds reads "Animate 0.500000". The
        // other phases log their bare name.
        j_.push_back(std::string(phaseName(phase)) +
                     (phase == Phase::Animate ? " " + std::to_string(time.deltaTime) : ""));
    }

private:
    Journal& j_;
};

class Other : public System {};

constexpr std::initializer_list<Phase> kAllPhases = {Phase::Pointer,   Phase::Triggers, Phase::Tweens,
                                                     Phase::Animate,   Phase::FrameEnd, Phase::SceneUnload,
                                                     Phase::SceneBuilt};

// A behaviour with one method that can be called by name. Without a journal it stays silent, which
// leaves the Probe's entries alone in the list.
class Mover : public Bound<Mover> {
public:
    static constexpr const char* className = "Mover";
    static void bind(Binder<Mover>& b) { b.method("later", &Mover::later); }
    explicit Mover(Journal* j = nullptr) : j_(j) {}
    void awake() override { note("awake"); }
    void update() override { note("update"); }
    void later() { note("delayed call"); }
    Routine walk() {
        co_await waitSeconds(0.1);
        note("routine step");
    }

private:
    void note(const std::string& s) {
        if (j_) j_->push_back(object().name() + " " + s);
    }
    Journal* j_;
};

}  // namespace

TEST(Systems, AdvanceInTheirPhasesInFrameOrder) {
    Journal j;
    World w(Platform{});
    w.addSystem(std::make_unique<Probe>(j), kAllPhases);
    w.registerScene(0, [&](World& world) { world.create("a").add<Mover>(&j); });
    w.registerScene(1, [&](World& world) { world.create("b").add<Mover>(&j); });
    w.loadSceneNow(0);
    EXPECT_THAT(j, ElementsAre("SceneUnload", "add a", "SceneBuilt", "a awake"))
        << "all objects exist before the first wakes";

    Mover& m = *w.find("a").get<Mover>();
    w.scheduler().start(m, m.walk());  // its step comes in a later frame than this one
    w.step(0.25f);                     // the first frame only starts the behaviour
    // A zero delay still waits for the next step, where the call lands after Tweens and ahead of
    // the routine.
    w.scheduler().after(m, 0, "later");
    // This merely asks for the scene. The switch follows FrameEnd of the next step: "forget a"
    // comes before SceneUnload, and "b awake" after SceneBuilt.
    w.loadScene(1);
    j.clear();
    w.step(0.5f);
    EXPECT_THAT(
        j, ElementsAre("a update", "Pointer", "Triggers", "Tweens", "a delayed call", "a routine step",
                       "Animate 0.500000", "FrameEnd", "forget a", "SceneUnload", "add b", "SceneBuilt", "b awake"));
}

TEST(Systems, HearOfEveryComponentThatComesAndGoes) {
    Journal j;
    World w(Platform{});
    w.registerScene(0, [](World& world) {
        world.create("early").add<Mover>();
        world.create("kept").add<Mover>();
        world.find("kept").keepAlive();
        world.create("doomed").add<Mover>();
    });
    w.registerScene(1, [](World&) {});
    w.loadSceneNow(0);
    // The empty phase list subscribes to no moment, so advance writes nothing here and the journal
    // holds just adds and forgets.
    w.addSystem(std::make_unique<Probe>(j), {});  // comes late: hears of what is there already
    EXPECT_THAT(j, ElementsAre("add early", "add kept", "add doomed"));
    j.clear();

    Object& early = w.find("early");
    early.remove(*early.get<Mover>());
    w.find("doomed").destroy();
    EXPECT_TRUE(j.empty()) << "removals and destroys wait for the end of the frame";
    w.step(0.1f);
    // The destroyed object's component goes before the singly removed one, although the removal
    // was asked for first.
    EXPECT_THAT(j, ElementsAre("forget doomed", "forget early"));
    j.clear();

    // The object outlived its component and can take another. "kept" is missing from the list
    // below because keepAlive carries it over the load.
    w.find("early").add<Mover>();
    w.loadSceneNow(1);
    EXPECT_THAT(j, ElementsAre("add early", "forget early")) << "a load forgets all but what is kept alive";
}

TEST(Systems, OneOfEachTypeAndAMissingOneIsAFaultNamingIt) {
    Journal j;
    World w(Platform{});
    EXPECT_EQ(w.findSystem<Probe>(), nullptr);
    try {
        w.system<Probe>();
        // ADD_FAILURE records the failure and goes on, so the later checks still run when no fault
        // comes.
        ADD_FAILURE() << "no fault for a missing system";
    } catch (const Fault& f) {
        EXPECT_THAT(f.what(), HasSubstr("has no (anonymous namespace)::Probe"));
    }
    Probe& p = w.addSystem(std::make_unique<Probe>(j), {});
    EXPECT_EQ(&w.system<Probe>(), &p);
    EXPECT_EQ(w.findSystem<Other>(), nullptr) << "a system is found by its own type only";
    EXPECT_THROW(w.addSystem(std::make_unique<Probe>(j), {}), Fault);
    EXPECT_EQ(&w.system<Probe>(), &p) << "a second one of a type is refused and the first stays";
}

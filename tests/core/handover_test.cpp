// Routines that await routines: the scheduler runs each hand-over in turn,
// so neither a deep nest nor a long run of short routines in one step
// grows the stack, and a fault deep inside ends the whole nest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/headless/Harness.h"

using namespace eng;
using ::testing::ElementsAre;

namespace {

class Nester : public Bound<Nester> {
public:
    static constexpr const char* className = "Nester";
    static void bind(Binder<Nester>&) {}
    std::vector<std::string> steps;
    long deepest = 0;
    long finished = 0;

    // Each level awaits the next before it ends; none of them waits.
    Routine nest(long depth) {
        deepest = std::max(deepest, depth);
        if (depth > 1) co_await nest(depth - 1);
        ++finished;
    }
    Routine nothing() {
        ++finished;
        co_return;
    }
    Routine manyInOneStep(long count) {
        for (long i = 0; i < count; ++i) co_await nothing();
        steps.push_back("all done " + std::to_string(world().time().frame));
    }
    Routine failsInside() {
        steps.push_back("inner");
        co_await nextFrame();
        world().find("ghost");
        steps.push_back("unreachable");
    }
    Routine outer() {
        steps.push_back("outer");
        co_await nest(3);
        co_await failsInside();
        steps.push_back("after the fault");
    }
};

struct Handover : ::testing::Test {
    Harness h;
    Nester* n = nullptr;
    void SetUp() override {
        h.load([](World& w) { w.create("n").add<Nester>(); });
        h.step();
        n = h.world().find("n").get<Nester>();
    }
};

}  // namespace

TEST_F(Handover, ADeepNestRunsToItsEndWithinTheStepThatStartsIt) {
    constexpr long depth = 200000;
    h.world().scheduler().start(*n, n->nest(depth));
    EXPECT_EQ(n->deepest, depth);
    EXPECT_EQ(n->finished, depth);
    EXPECT_EQ(h.world().scheduler().routineCount(), 0u);
    EXPECT_TRUE(h.faults().empty());
}

TEST_F(Handover, AMillionShortRoutinesRunInOneFrame) {
    h.world().scheduler().start(*n, n->manyInOneStep(1000000));
    EXPECT_EQ(n->finished, 1000000);
    EXPECT_THAT(n->steps, ElementsAre("all done 1"));
    EXPECT_EQ(h.world().scheduler().routineCount(), 0u);
}

TEST_F(Handover, AFaultInsideANestEndsTheNestAndIsReportedOnce) {
    h.world().scheduler().start(*n, n->outer());
    h.step(5);
    EXPECT_THAT(n->steps, ElementsAre("outer", "inner"));
    EXPECT_EQ(n->finished, 3);
    EXPECT_THAT(h.faults(), ElementsAre("n.routine: no active object named \"ghost\""));
    EXPECT_EQ(h.world().scheduler().routineCount(), 0u);
}

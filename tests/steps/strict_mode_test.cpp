// Strict mode: a call by name that reaches no method, which the game lets
// pass in silence, fails a strict test at the end of its frame.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Binding.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/headless/Harness.h"
#include "engine/tween/TweenService.h"
#include "tests/support/LevelTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Target : public eng::Bound<Target> {
public:
    static constexpr const char* className = "Target";
    void ping() {}
    static constexpr auto steps = eng::stepTable<Target>({{"ping", &Target::ping}});
};

eng::Harness::Options strictOptions() {
    eng::Harness::Options o;
    o.strict = true;
    return o;
}

void buildTarget(eng::World& w) { w.create("target").add<Target>(); }

// How a name arrives at a target that lacks it: a tween's completion or a delayed call.
struct MissCase {
    const char* how;
    void (*ask)(eng::World&, const char* method);
};
const MissCase kMisses[] = {
    {"completion",
     [](eng::World& w, const char* m) {
         eng::tweens(w).move(w.find("target"), {"x", 1, "time", 0.1, "oncomplete", m});
     }},
    {"delayed call",
     [](eng::World& w, const char* m) { w.scheduler().after(*w.find("target").get<Target>(), 0.1, m); }},
};

TEST(StrictMode, ANameThatReachesNoMethodFailsAStrictRunAndStaysSilentOtherwise) {
    for (const MissCase& c : kMisses) {
        SCOPED_TRACE(c.how);
        eng::Harness strict(strictOptions());
        strict.load(buildTarget);
        c.ask(strict.world(), "pnig");
        try {
            strict.stepSeconds(0.3);
            ADD_FAILURE() << "a strict run went on past the miss";
        } catch (const eng::StrictModeError& e) {
            EXPECT_THAT(e.what(), HasSubstr("target.pnig"));
        }
        EXPECT_THAT(strict.misses(), ElementsAre("target.pnig"));

        eng::Harness lenient;
        lenient.load(buildTarget);
        c.ask(lenient.world(), "pnig");
        EXPECT_NO_THROW(lenient.stepSeconds(0.3));
        EXPECT_THAT(lenient.faults(), IsEmpty());
        EXPECT_THAT(lenient.logLines(), IsEmpty());
        EXPECT_THAT(lenient.calls(), IsEmpty());
    }
}

TEST(StrictMode, AnEmptyNameOrAMethodThatExistsIsNoMiss) {
    eng::Harness h(strictOptions());
    h.load(buildTarget);
    eng::tweens(h.world()).move(h.world().find("target"), {"x", 1, "time", 0.1, "oncomplete", ""});
    eng::tweens(h.world()).scale(h.world().find("target"), {"x", 2, "time", 0.1, "oncomplete", "ping"});
    EXPECT_NO_THROW(h.stepSeconds(0.3));
    EXPECT_THAT(h.misses(), IsEmpty());
    EXPECT_THAT(h.calls(), ElementsAre("target.ping"));
}

// Every level test runs strict: a completion in a level that names no step
// of its script fails the test.
class StrictLevel : public gametest::LevelTest {
protected:
    StrictLevel() : LevelTest(2, Begin::AfterStartUp) {}
};

TEST_F(StrictLevel, ACompletionThatNamesNoStepOfTheScriptFailsTheLevelTest) {
    eng::tweens(w).move(obj("truck"),
                        {"x", -3, "time", 0.2, "oncomplete", "crnae", "oncompletetarget", &obj("scene2")});
    EXPECT_THROW(h.stepSeconds(0.3), eng::StrictModeError);
    EXPECT_THAT(h.misses(), ElementsAre("scene2.crnae"));
}

}  // namespace

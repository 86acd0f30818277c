// Step tables: a step is named by member pointer or by its row, the runtime
// calls it by its bound name, and a row's step runs with its own row.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/platform/headless/Harness.h"
#include "engine/tween/TweenService.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

struct Piece {
    std::string_view piece;
    eng::StepName arrival;
    eng::StepName handOver;
    eng::StepName then;  // a step the row only calls; empty: none
};
inline constexpr Piece kPieces[] = {{"b1", "step1", "step2", "step5"}, {"b2", "step3", "step4", ""}};

// A level script with two steps of its own and two rows of two steps each.
class sceneT : public eng::Bound<sceneT> {
public:
    static constexpr const char* className = "sceneT";

    void step5() { journal.push_back("step5"); }
    void play() { journal.push_back("play"); }
    std::vector<std::string> journal;

private:
    void arrive(const Piece& p) { journal.push_back("arrive " + std::string(p.piece)); }
    void handOver(const Piece& p) { journal.push_back("hand over " + std::string(p.piece)); }

public:
    static constexpr auto steps = eng::stepTable<sceneT>(
        {{"step5", &sceneT::step5}, {"play", &sceneT::play}}, eng::rowSteps<&sceneT::arrive>(kPieces, &Piece::arrival),
        eng::rowSteps<&sceneT::handOver>(kPieces, &Piece::handOver), eng::rowCalls(kPieces, &Piece::then));
};

TEST(Steps, AMemberPointerOrARowNameBecomesTheClassAndTheBoundName) {
    constexpr eng::Step byMember = &sceneT::step5;
    constexpr eng::Step byName = eng::Step::of<sceneT>("step3");
    constexpr eng::Step ownRow = kPieces[1].handOver;
    EXPECT_EQ(byMember.owner(), "sceneT");
    EXPECT_EQ(byMember.name(), "step5");
    EXPECT_EQ(byName.owner(), "sceneT");
    EXPECT_EQ(byName.name(), "step3");
    EXPECT_EQ(ownRow.owner(), "") << "a row's own step belongs to the class that runs the row";
    EXPECT_EQ(ownRow.name(), "step4");
}

TEST(Steps, TheClassTableHoldsEveryStepAndEachRowStepRunsWithItsRow) {
    const eng::ClassInfo& info = eng::classInfoOf<sceneT>();
    std::vector<std::string> names;
    for (const auto& [name, method] : info.methods) names.push_back(name);
    EXPECT_THAT(names, UnorderedElementsAre("step5", "play", "step1", "step2", "step3", "step4"));

    eng::Harness h;
    h.load([](eng::World& w) { w.create("sceneT").add<sceneT>(); });
    eng::Object& o = h.world().find("sceneT");
    for (const char* step : {"step3", "step2", "play"}) h.world().sendMessage(o, step);
    EXPECT_THAT(o.get<sceneT>()->journal, ElementsAre("arrive b2", "hand over b1", "play"));
    EXPECT_THAT(h.calls(), ElementsAre("sceneT.step3", "sceneT.step2", "sceneT.play"));
}

// The completion of a tween calls the step by its bound name, as the trace shows it.
TEST(Steps, ACompletionCallsTheStepByItsBoundName) {
    eng::Harness h;
    h.load([](eng::World& w) { w.create("sceneT").add<sceneT>(); });
    eng::Object& o = h.world().find("sceneT");
    constexpr eng::Step next = eng::Step::of<sceneT>("step1");
    eng::tweens(h.world()).move(o, {"x", 1, "time", 0.1, "oncomplete", std::string(next.name())});
    h.stepSeconds(0.2);
    EXPECT_THAT(h.calls(), ElementsAre("sceneT.step1"));
    EXPECT_THAT(o.get<sceneT>()->journal, ElementsAre("arrive b1"));
}

}  // namespace

// The end of the level asks for a video advertisement, or the interstitial
// when none is ready, before the "next" button comes; the button comes
// whether an advertisement shows or not.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/level6/Level6Play.h"

namespace level6test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Plays the level from its load to its last step, by the clock.
void playToTheEnd(gametest::GameHarness& h) {
    h.stepSeconds(kPanelIn + 0.1);
    h.tap("btn1");
    h.stepSeconds(kTruckDrive + 0.2);
    h.tap("btn");
    h.stepSeconds(kLayerWait + kLayerGrow + 0.2);
    h.tap("btn2");
    h.stepSeconds(kTruckDrive + 1 + 0.2);
}

// What the frame of the level's `next` did, in order: ad calls and cues.
std::vector<std::string> endOfLevel(const gametest::GameHarness& h) {
    long frame = -1;
    for (const auto& e : h.events())
        if (e.type == eng::EventType::Call && e.object == "scene6" && e.name == "next") frame = e.frame;
    std::vector<std::string> r;
    for (const auto& e : h.events()) {
        if (e.frame != frame) continue;
        if (e.type == eng::EventType::Ad) r.push_back("ad " + e.name);
        if (e.type == eng::EventType::Sound && e.action == "play") r.push_back(e.object);
    }
    return r;
}

TEST(Level6Advertisement, TheEndAsksForAVideoOrElseTheInterstitialBeforeNextComes) {
    struct Case {
        bool videoReady;
        const char* shown;
    };
    for (Case c : {Case{false, "ad interstitial.show"}, Case{true, "ad video.show"}}) {
        SCOPED_TRACE(c.shown);
        eng::Harness::Options options;
        options.videoAds = c.videoReady;
        gametest::GameHarness h(options);
        h.launch(6);
        const int shownBefore = h.ads().count("interstitial.show") + h.ads().count("video.show");
        playToTheEnd(h);
        EXPECT_THAT(endOfLevel(h), ElementsAre(c.shown, "nicesound", "tasksound"));
        EXPECT_EQ(h.ads().count("interstitial.show") + h.ads().count("video.show"), shownBefore + 1)
            << "one advertisement, at the end";
        h.stepSeconds(1.1);
        EXPECT_NEAR(h.world().find("next").position().y, -0.78f, 1e-4) << "\"next\" has dropped in";
        EXPECT_THAT(h.faults(), IsEmpty());
    }
}

// Without an advertisement to show (no ads manager started in this run), the
// fault is logged once, naming the step and the operation, and the level ends
// as it always does: the praise, the "next" button, the confetti.
TEST(Level6Advertisement, WithNoAdvertisementToShowTheNextButtonStillComes) {
    gametest::GameHarness h;
    h.load(6);  // straight in, without the main menu that starts the ads manager
    playToTheEnd(h);
    ASSERT_EQ(h.faults().size(), 1u);
    EXPECT_THAT(h.faults()[0], HasSubstr("scene6.next"));
    EXPECT_THAT(h.faults()[0], HasSubstr("ShowKestraAd"));
    EXPECT_THAT(endOfLevel(h), ElementsAre("nicesound", "tasksound"));
    h.stepSeconds(1.1);
    EXPECT_NEAR(h.world().find("next").position().y, -0.78f, 1e-4);
    h.tap("next");
    h.stepSeconds(0.3);  // the button sends its step once it has swelled back
    auto loads = h.eventsOf(eng::EventType::Load);
    ASSERT_EQ(loads.size(), 2u) << "level 6's own, then the one \"next\" asks for";
    EXPECT_EQ(loads.back().index, 7);
}

}  // namespace
}  // namespace level6test

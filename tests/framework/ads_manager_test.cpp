/*
 * Checks the static operations of the ads manager against a headless harness that records the SDK
 * calls and the links opened. A test builds a scene holding one configured manager, steps a frame
 * so that it starts up, calls an operation and compares the recorded calls or URLs. What the first
 * start-up sets is kept in the world across scene loads, so a later call acts on that first
 * configuration. The last tests load a scene without a manager and pin down which operations then
 * fail and which does nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fault.h"
#include "engine/platform/headless/Harness.h"
#include "game/framework/GameManager.h"
#include "game/framework/ParentalGate.h"
#include "game/framework/ZellAdsManager.h"
#include "tests/support/GatePlay.h"

using game::AccountName;
using game::AMPosition;
using game::ZellAdsManager;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using Configure = std::function<void(ZellAdsManager&)>;

// The returned builder runs after this function has returned, so it holds its own copy of
// `configure`; a captured reference would dangle by then.
eng::SceneBuilder sceneWithManager(Configure configure = {}) {
    return [configure](eng::World& w) {
        auto& m = w.create("ads").add<ZellAdsManager>();
        m.PSBannerID = "banner-unit";
        m.PSInterstitialID = "interstitial-unit";
        m.PSKestraID = "video-game";
        m.GooglePackage = "com.example.housebuild";
        m.BannerPosition = AMPosition::Top;
        m.GameAccount = AccountName::PabbinCrell;
        // Runs after the defaults above, so a test overrides just the fields it cares about. An
        // empty function is skipped, since calling it would throw.
        if (configure) configure(m);
    };
}

// The SDK calls of the run, as "call unit" (unit left out when empty).
std::vector<std::string> sdkCalls(eng::Harness& h, size_t from = 0) {
    std::vector<std::string> r;
    const auto& calls = h.ads().calls();
    // Passing the number of calls made so far as `from` leaves just the later ones; a `from` at or
    // past the end gives an empty list.
    for (size_t i = from; i < calls.size(); ++i)
        r.push_back(calls[i].adUnit.empty() ? calls[i].call : calls[i].call + " " + calls[i].adUnit);
    return r;
}

// The links as the store gets them: the grown-up's gate before them is off
// here (GateTest below, and tests/framework/parental_gate_test.cpp).
struct AdsTest : ::testing::Test {
    // The gate setting belongs to the world and outlasts the scene load in startManager(), so
    // setting it once here is enough.
    explicit AdsTest(bool video = false) : h(eng::Harness::Options{.videoAds = video}) {
        gametest::setParentalGate(h.world(), false);
    }
    // The load only puts the manager into scene 0; the step after it is the frame in which it
    // starts up, and the SDK calls are expected after that.
    void startManager(Configure configure = {}) {
        h.load(sceneWithManager(std::move(configure)), 0);
        h.step();
    }
    eng::World& world() { return h.world(); }
    eng::Harness h;
};

// The exact list also shows that no video call is made at start-up when the harness has no video
// ads.
TEST_F(AdsTest, FirstStartUpShowsABannerAndLoadsAnInterstitialAllChildDirected) {
    startManager();
    EXPECT_THAT(sdkCalls(h),
                ElementsAre("banner.create.top banner-unit", "banner.load banner-unit", "banner.show banner-unit",
                            "interstitial.create interstitial-unit", "interstitial.load interstitial-unit"));
    ZellAdsManager::InitializeQuorelInterstitial(world());
    // The three loads are the banner and the interstitial of the start-up, plus the interstitial
    // asked for again just above.
    int loads = 0;
    for (const auto& c : h.ads().calls())
        if (c.call.ends_with(".load")) {
            ++loads;
            EXPECT_TRUE(c.childDirected) << c.call;
        }
    EXPECT_EQ(loads, 3);
}

// Scene 1 brings a second manager with another package and position, and then scene 0 is loaded
// once more. The whole call list must stay equal, so neither start-up may touch the SDK.
TEST_F(AdsTest, LaterStartUpsCreateNothingAndKeepTheFirstConfiguration) {
    startManager();
    auto before = sdkCalls(h);
    h.load(sceneWithManager([](ZellAdsManager& m) {
               m.GooglePackage = "com.example.other";
               m.BannerPosition = AMPosition::Bottom;
           }),
           1);
    h.step();
    h.load(0);
    h.step();
    EXPECT_EQ(sdkCalls(h), before);
    // The store link still carries the package of the first scene, not com.example.other from the
    // second.
    ZellAdsManager::RateUs(world());
    EXPECT_THAT(h.app().urls, ElementsAre("market://details?id=com.example.housebuild"));
}

// With no video ready, ShowKestraAd shows the interstitial loaded at start-up.
// ShowQuorelInterstitial then shows that same one again without loading, and a new one is created
// and loaded only by the explicit initialize call that follows.
TEST_F(AdsTest, BackKeyFallsBackToTheStartUpInterstitialWhichLevel1ShowsAgainBeforeReplacingIt) {
    startManager();
    // Marks the end of the start-up calls, so that the comparison below starts with the first
    // show.
    size_t startUp = h.ads().calls().size();
    ZellAdsManager::ShowKestraAd(world());            // main menu, back key, no video ready
    ZellAdsManager::ShowQuorelInterstitial(world());  // level 1 start-up
    ZellAdsManager::InitializeQuorelInterstitial(world());
    EXPECT_THAT(sdkCalls(h, startUp),
                ElementsAre("interstitial.show interstitial-unit", "interstitial.show interstitial-unit",
                            "interstitial.create interstitial-unit", "interstitial.load interstitial-unit"));
}

struct VideoAdsTest : AdsTest {
    VideoAdsTest() : AdsTest(true) {}
};

// The counterpart of the back key test above: with video available the same call shows one video
// and leaves the interstitial alone.
TEST_F(VideoAdsTest, ReadyVideoIsShownInsteadOfTheInterstitial) {
    startManager();
    EXPECT_THAT(sdkCalls(h), Contains("video.initialize video-game"));
    ZellAdsManager::ShowKestraAd(world());
    EXPECT_EQ(h.ads().count("video.show"), 1);
    EXPECT_EQ(h.ads().count("interstitial.show"), 0);
}

struct PositionCase {
    AMPosition position;
    eng::AdPosition shownAt;
};

class BannerPositionTest : public AdsTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(BannerPositionTest, BannerIsAtTheTopOnlyForTop) {
    // GetParam() is a static member of the fixture's base, so the lambda can use it without
    // capturing anything.
    startManager([](ZellAdsManager& m) { m.BannerPosition = GetParam().position; });
    EXPECT_TRUE(h.ads().bannerShown);
    EXPECT_EQ(h.ads().bannerPosition, GetParam().shownAt);
}

// The value 7 names no position in the enum; it must fall to the bottom like every value other
// than Top.
INSTANTIATE_TEST_SUITE_P(Positions, BannerPositionTest,
                         ::testing::Values(PositionCase{AMPosition::Top, eng::AdPosition::Top},
                                           PositionCase{AMPosition::Bottom, eng::AdPosition::Bottom},
                                           PositionCase{static_cast<AMPosition>(7), eng::AdPosition::Bottom}));

struct AccountCase {
    AccountName account;
    std::optional<std::string> url;
};

class PublisherLinkTest : public AdsTest, public ::testing::WithParamInterface<AccountCase> {};

// The space in a publisher's name stays a plain space in the link, not an escape such as %20. A
// case without a url stands for an account value outside the known ones, here 9, for which no link
// may open.
TEST_P(PublisherLinkTest, LoadMoreFunOpensThePublishersSearchAsWritten) {
    startManager([](ZellAdsManager& m) { m.GameAccount = GetParam().account; });
    ZellAdsManager::LoadMoreFun(world());
    if (GetParam().url)
        EXPECT_THAT(h.app().urls, ElementsAre(*GetParam().url));
    else
        EXPECT_THAT(h.app().urls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Accounts, PublisherLinkTest,
                         ::testing::Values(AccountCase{AccountName::OrvelTandry, "market://search?q=pub:Orvel Tandry"},
                                           AccountCase{AccountName::PabbinCrell, "market://search?q=pub:Pabbin Crell"},
                                           AccountCase{AccountName::QuistoMarbel,
                                                       "market://search?q=pub:Quisto Marbel"},
                                           AccountCase{AccountName::VennHoltiry, "market://search?q=pub:Venn Holtiry"},
                                           AccountCase{AccountName::ZarnikPloy, "market://search?q=pub:Zarnik Ploy"},
                                           AccountCase{AccountName::WendalForq, "market://search?q=pub:Wendal Forq"},
                                           AccountCase{AccountName::Trob4Kin, "market://search?q=pub:Trob4Kin"},
                                           AccountCase{static_cast<AccountName>(9), std::nullopt}));

TEST_F(AdsTest, RateUsOpensTheGamesStorePage) {
    startManager();
    ZellAdsManager::RateUs(world());
    EXPECT_THAT(h.app().urls, ElementsAre("market://details?id=com.example.housebuild"));
}

// The flag sits on the game manager of the same world, and it stops both links although the ads
// manager is fully configured.
TEST_F(AdsTest, StoreLinksDoNothingWhileTheExitDialogFlagIsSet) {
    startManager();
    game::GameManager::Instance(world()).b_ExitDialogEnable = true;
    ZellAdsManager::RateUs(world());
    ZellAdsManager::LoadMoreFun(world());
    EXPECT_THAT(h.app().urls, IsEmpty());
}

// With the gate on (as it is unless told otherwise), each link waits for a
// grown-up's right answer, and then opens what it opens without the gate.
TEST_F(AdsTest, WithTheGateOnEachLinkOpensOnceTheGrownUpHasAnswered) {
    startManager();
    // Undoes what the fixture's constructor did, for this test alone.
    gametest::setParentalGate(world(), true);
    const std::pair<void (*)(eng::World&), const char*> links[] = {
        {&ZellAdsManager::RateUs, "market://details?id=com.example.housebuild"},
        {&ZellAdsManager::LoadMoreFun, "market://search?q=pub:Pabbin Crell"}};
    for (const auto& [link, url] : links) {
        SCOPED_TRACE(url);
        // The harness keeps adding to this list, so the first link has to go before the second is
        // checked.
        h.app().urls.clear();
        link(world());
        h.step();
        // Fatal on purpose: the next line dereferences the gate.
        ASSERT_NE(gametest::gateUp(world()), nullptr);
        EXPECT_EQ(gametest::gateUp(world())->url(), url);
        EXPECT_THAT(h.app().urls, IsEmpty());
        gametest::answerGate(h);
        EXPECT_THAT(h.app().urls, ElementsAre(url));
        EXPECT_EQ(gametest::gateUp(world()), nullptr);
    }
}

struct UnconfiguredCase {
    const char* operation;
    void (*call)(eng::World&);
};

class UnconfiguredAdsTest : public ::testing::TestWithParam<UnconfiguredCase> {};

// The fault must be thrown to the caller and carry the operation's name, and it must come before
// any SDK call or link, as the two checks after the catch show.
TEST_P(UnconfiguredAdsTest, WithoutAManagerTheOperationFailsNamingItself) {
    eng::Harness h;
    h.load([](eng::World&) {}, 0);
    try {
        GetParam().call(h.world());
        // Reached if the call returns normally. FAIL() returns from the test rather than throwing,
        // so the catch below sees faults of the call itself.
        FAIL() << "no fault";
    } catch (const eng::Fault& f) {
        EXPECT_THAT(f.what(), HasSubstr(GetParam().operation));
    }
    EXPECT_THAT(h.ads().calls(), IsEmpty());
    EXPECT_THAT(h.app().urls, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Operations, UnconfiguredAdsTest,
                         ::testing::Values(UnconfiguredCase{"ShowQuorelInterstitial",
                                                            &ZellAdsManager::ShowQuorelInterstitial},
                                           UnconfiguredCase{"ShowKestraAd", &ZellAdsManager::ShowKestraAd},
                                           UnconfiguredCase{"RateUs", &ZellAdsManager::RateUs}));

// Unlike the three operations above, this one must return quietly without a manager; a fault
// escaping from it would fail the test.
TEST(UnconfiguredAds, LoadMoreFunOpensNothing) {
    eng::Harness h;
    h.load([](eng::World&) {}, 0);
    ZellAdsManager::LoadMoreFun(h.world());
    EXPECT_THAT(h.app().urls, IsEmpty());
}

}  // namespace

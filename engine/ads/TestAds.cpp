/*
 * Stands in for the ad SDKs: nothing is fetched or drawn, requests are recorded and flags say what
 * would be on screen. The banners and interstitials handed out keep a reference to the TestAds
 * that made them and report through its record(), so it must outlive them.
 */
#include "engine/ads/TestAds.h"

#include "engine/core/World.h"

namespace eng {

namespace {

class TestBanner : public BannerView {
public:
    TestBanner(TestAds& ads, std::string unit, AdPosition pos) : ads_(ads), unit_(std::move(unit)), pos_(pos) {}
    void load(const AdRequest& r) override { ads_.record({"banner.load", unit_, r.childDirected}); }
    void show() override {
        // Recorded first, so an observer called from here still sees the banner flags as they
        // were.
        ads_.record({"banner.show", unit_, false});
        ads_.bannerShown = true;
        ads_.bannerPosition = pos_;
    }

private:
    TestAds& ads_;
    std::string unit_;
    AdPosition pos_;
};

class TestInterstitial : public InterstitialAd {
public:
    TestInterstitial(TestAds& ads, std::string unit) : ads_(ads), unit_(std::move(unit)) {}
    void load(const AdRequest& r) override {
        ads_.record({"interstitial.load", unit_, r.childDirected});
        // Loading completes at once: isLoaded() is true as soon as load() returns.
        loaded_ = true;
    }
    void show() override {
        ads_.record({"interstitial.show", unit_, false});
        // Only a loaded card shows; one that was shown is used up.
        if (loaded_) ads_.interstitialShowing = true;
        loaded_ = false;
    }
    bool isLoaded() const override { return loaded_; }

private:
    TestAds& ads_;
    std::string unit_;
    bool loaded_ = false;
};

}  // namespace

void TestAds::record(Call c) {
    // Must come before c is moved from below. The totals also cover calls already dropped from
    // calls_, which keeps only the latest kKeptCalls.
    ++counts_[c.call];
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back(std::move(c));
    if (observer_) observer_(calls_.back());
}

void TestAds::reportTo(World& world) {
    // Holds the world by reference, so the observer must not be called after the world is gone.
    setObserver([&world](const Call& c) {
        world.emit({.type = EventType::Ad, .name = c.call, .childDirected = c.childDirected});
    });
}

int TestAds::count(const std::string& call) const {
    auto it = counts_.find(call);
    return it == counts_.end() ? 0 : it->second;
}

std::unique_ptr<BannerView> TestAds::createSmartBanner(const std::string& adUnit, AdPosition position) {
    record({position == AdPosition::Top ? "banner.create.top" : "banner.create.bottom", adUnit, false});
    return std::make_unique<TestBanner>(*this, adUnit, position);
}

std::unique_ptr<InterstitialAd> TestAds::createInterstitial(const std::string& adUnit) {
    record({"interstitial.create", adUnit, false});
    return std::make_unique<TestInterstitial>(*this, adUnit);
}

void TestAds::initialize(const std::string& gameId) {
    record({"video.initialize", gameId, false});
    // Without video support the call is still recorded, but the SDK stays uninitialized.
    videoInitialized_ = videoSupported_;
}

void TestAds::show() {
    record({"video.show", "", false});
    if (isReady()) videoShowing = true;
}

}  // namespace eng

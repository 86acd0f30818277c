#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "engine/ads/Ads.h"

namespace eng {

class World;

// The advertising SDKs in test mode: nothing is fetched; every request is
// reported with its child-directed flag (the last kKeptCalls are kept, and a
// count of each kind, so that a long run holds no growing log), and the
// front end may draw the banner and the interstitial as labelled test cards.
class TestAds : public AdsSdk, public VideoAdsSdk {
public:
    struct Call {
        std::string call;  // e.g. "banner.create", "banner.load", "interstitial.show", "video.show"
        std::string adUnit;
        bool childDirected = false;
    };
    using Observer = std::function<void(const Call&)>;

    explicit TestAds(bool videoSupported = false) : videoSupported_(videoSupported) {}

    std::unique_ptr<BannerView> createSmartBanner(const std::string& adUnit, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) override;

    bool isSupported() const override { return videoSupported_; }
    void initialize(const std::string& gameId) override;
    bool isReady() const override { return videoSupported_ && videoInitialized_; }
    void show() override;

    void setObserver(Observer o) { observer_ = std::move(o); }
    // Every call becomes an "ad" event of the world (call, childDirected).
    void reportTo(World& world);
    static constexpr size_t kKeptCalls = 1024;
    // The last calls, oldest first.
    const std::deque<Call>& calls() const { return calls_; }
    // How many calls of that kind were made since the SDK was made.
    int count(const std::string& call) const;

    // What a front end draws.
    bool bannerShown = false;
    AdPosition bannerPosition = AdPosition::Bottom;
    bool interstitialShowing = false;  // until the player closes the card
    bool videoShowing = false;

    void record(Call c);

private:
    bool videoSupported_;
    bool videoInitialized_ = false;
    Observer observer_;
    std::deque<Call> calls_;
    std::map<std::string, int, std::less<>> counts_;
};

}  // namespace eng

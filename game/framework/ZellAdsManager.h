#pragma once

#include <memory>
#include <string>

#include "engine/ads/Ads.h"
#include "engine/core/Binding.h"

namespace eng {
class World;
}

namespace game {

enum class AMPosition { Top = 0, Bottom = 1 };

// Publisher accounts; each stands for a publisher name in the store's search.
enum class AccountName { OrvelTandry = 0, PabbinCrell, QuistoMarbel, VennHoltiry, ZarnikPloy, WendalForq, Trob4Kin };

// The one contact with the advertising SDKs and the store. The first start-up
// of any manager in the run copies its editor-set configuration into the
// process-wide state, shows a banner for the rest of the run, loads an
// interstitial and initialises the video advertisements; later managers do
// nothing. Everything else is reached through the static operations, which
// take the running game. Every advertisement request is child-directed, and
// every store link goes through the grown-up's gate (leaveGame, when it is on).
class ZellAdsManager : public eng::Bound<ZellAdsManager> {
public:
    static constexpr const char* className = "ZellAdsManager";
    static void bind(eng::Binder<ZellAdsManager>& b);

    // Editor-set configuration.
    std::string PSBannerID;        // banner ad unit (Android)
    std::string PSInterstitialID;  // interstitial ad unit (Android)
    std::string PSKestraID;        // video-advertising game identifier (Android)
    std::string GooglePackage;     // the game's package name in the store
    AMPosition BannerPosition = AMPosition::Top;
    AccountName GameAccount = AccountName::OrvelTandry;
    // Counterparts for the other mobile platform; nothing reads them.
    std::string APBannerID, APInterstitialID, APKestraID, AppleURL;
    bool IOSBannerTest = false;

    // The process-wide state ("statics") of this running game.
    struct Statics {
        bool FirstTimeFlag = false;
        std::string AMBannerLoc, AMInterstitialLoc, AndroidKestraIDLoc, GooglePackageLoc;
        std::string BannerPosLoc;    // "Top" or "Bottom" (a number for a value outside the table)
        std::string AccountNameLoc;  // the value name of GameAccount
        std::string IOSKestraIDLoc, AppleUrlLoc;
        bool BannerTestLoc = false;
        std::unique_ptr<eng::BannerView> banner;
        std::unique_ptr<eng::InterstitialAd> interstitial;
    };
    static Statics& state(eng::World& world);

    void start() override;

    // Creates a new interstitial (replacing the current one) and starts loading it.
    static void InitializeQuorelInterstitial(eng::World& world);
    // Asks the current interstitial to show, loaded or not.
    static void ShowQuorelInterstitial(eng::World& world);
    // Initialises the video advertisements where the platform supports them.
    void InitializeKestraAds();
    // A video advertisement when one is ready, else the interstitial.
    static void ShowKestraAd(eng::World& world);
    // Opens the game's page in the store.
    static void RateUs(eng::World& world);
    // Opens the store's search for the publisher's other games.
    static void LoadMoreFun(eng::World& world);

    // The same operations as step methods, for scene buttons.
    void InitializeQuorelInterstitial() { InitializeQuorelInterstitial(world()); }
    void ShowQuorelInterstitial() { ShowQuorelInterstitial(world()); }
    void ShowKestraAd() { ShowKestraAd(world()); }
    void RateUs() { RateUs(world()); }
    void LoadMoreFun() { LoadMoreFun(world()); }

private:
    static void InitializeQuorelBanner(eng::World& world);
    static eng::AdRequest createAdRequest();
};

}  // namespace game

/*
 * Copies one manager's settings into state shared through the world, then creates and shows
 * advertisements and opens store links from that copy. The first start() fills the state and runs
 * the banner, interstitial and video set-up in turn; a later start() returns at once. The static
 * operations read only the shared state, so they need no manager object, but they depend on a
 * manager having started. A missing advertising SDK or interstitial raises a Fault, while a
 * missing video SDK is tolerated.
 */
#include "game/framework/ZellAdsManager.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Fault.h"
#include "engine/core/World.h"
#include "game/framework/GameManager.h"
#include "game/framework/ParentalGate.h"

namespace game {

namespace {

struct Account {
    const char* valueName;
    AccountName value;
    const char* publisher;  // as the store's search writes it, spaces included
};

// Rows are found by value in nameOf and by valueName in LoadMoreFun, so their order is free, but
// both must stay unique.
constexpr std::array<Account, 7> kAccounts{{
    {"OrvelTandry", AccountName::OrvelTandry, "Orvel Tandry"},
    {"PabbinCrell", AccountName::PabbinCrell, "Pabbin Crell"},
    {"QuistoMarbel", AccountName::QuistoMarbel, "Quisto Marbel"},
    {"VennHoltiry", AccountName::VennHoltiry, "Venn Holtiry"},
    {"ZarnikPloy", AccountName::ZarnikPloy, "Zarnik Ploy"},
    {"WendalForq", AccountName::WendalForq, "Wendal Forq"},
    {"Trob4Kin", AccountName::Trob4Kin, "Trob4Kin"},
}};

std::vector<std::pair<std::string, AMPosition>> positionNames() {
    return {{"Top", AMPosition::Top}, {"Bottom", AMPosition::Bottom}};
}

std::vector<std::pair<std::string, AccountName>> accountNames() {
    std::vector<std::pair<std::string, AccountName>> r;
    for (const auto& acc : kAccounts) r.emplace_back(acc.valueName, acc.value);
    return r;
}

// The value's name; a value outside the table is written as its number.
template <class E>
std::string nameOf(E value, const std::vector<std::pair<std::string, E>>& names) {
    // A linear search is enough for these short tables. AMPosition::Bottom gives "Bottom"; a
    // position of 2 matches no row and gives "2".
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return std::to_string(static_cast<int>(value));
}

// The operation name serves only the Fault's text, telling which call needed the SDK.
eng::AdsSdk& adsSdk(eng::World& world, const char* operation) {
    if (!world.platform().ads)
        throw eng::Fault(std::string("ZellAdsManager.") + operation + ": the platform has no advertising SDK");
    return *world.platform().ads;
}

eng::InterstitialAd& currentInterstitial(ZellAdsManager::Statics& s, const char* operation) {
    if (!s.interstitial)
        throw eng::Fault(std::string("ZellAdsManager.") + operation +
                         ": no interstitial (no ZellAdsManager has started in this run)");
    return *s.interstitial;
}

}  // namespace

void ZellAdsManager::bind(eng::Binder<ZellAdsManager>& b) {
    b.field("PSBannerID", &ZellAdsManager::PSBannerID)
        .field("PSInterstitialID", &ZellAdsManager::PSInterstitialID)
        .field("PSKestraID", &ZellAdsManager::PSKestraID)
        .field("GooglePackage", &ZellAdsManager::GooglePackage)
        .enumField("BannerPosition", &ZellAdsManager::BannerPosition, positionNames())
        .enumField("GameAccount", &ZellAdsManager::GameAccount, accountNames())
        .field("APBannerID", &ZellAdsManager::APBannerID)
        .field("APInterstitialID", &ZellAdsManager::APInterstitialID)
        .field("APKestraID", &ZellAdsManager::APKestraID)
        .field("AppleURL", &ZellAdsManager::AppleURL)
        .field("IOSBannerTest", &ZellAdsManager::IOSBannerTest);
    b.method("InitializeQuorelInterstitial", &ZellAdsManager::InitializeQuorelInterstitial)
        .method("ShowQuorelInterstitial", &ZellAdsManager::ShowQuorelInterstitial)
        .method("InitializeKestraAds", &ZellAdsManager::InitializeKestraAds)
        .method("ShowKestraAd", &ZellAdsManager::ShowKestraAd)
        .method("RateUs", &ZellAdsManager::RateUs)
        .method("LoadMoreFun", &ZellAdsManager::LoadMoreFun);
}

ZellAdsManager::Statics& ZellAdsManager::state(eng::World& world) { return world.service<Statics>(); }

void ZellAdsManager::start() {
    Statics& s = state(world());
    if (s.FirstTimeFlag) return;
    // Set before the set-up calls, so if one of them throws, a later manager does not run the
    // set-up again.
    s.FirstTimeFlag = true;
    s.BannerPosLoc = nameOf(BannerPosition, positionNames());
    s.AccountNameLoc = nameOf(GameAccount, accountNames());
    s.AMBannerLoc = PSBannerID;
    s.AMInterstitialLoc = PSInterstitialID;
    s.AndroidKestraIDLoc = PSKestraID;
    s.GooglePackageLoc = GooglePackage;
    // The copies above must come first: these three calls read their identifiers and the banner
    // position from the shared state, not from the fields.
    InitializeQuorelBanner(world());
    InitializeQuorelInterstitial(world());
    InitializeKestraAds();
}

// The banner and the interstitial both load with a request made here, so the child-directed flag
// is set in one place.
eng::AdRequest ZellAdsManager::createAdRequest() {
    eng::AdRequest request;
    request.childDirected = true;
    return request;
}

void ZellAdsManager::InitializeQuorelBanner(eng::World& world) {
    Statics& s = state(world);
    // Anything but "Top" puts the banner at the bottom, including a number written for a value
    // outside the table.
    auto position = s.BannerPosLoc == "Top" ? eng::AdPosition::Top : eng::AdPosition::Bottom;
    s.banner = adsSdk(world, "InitializeQuorelBanner").createSmartBanner(s.AMBannerLoc, position);
    s.banner->load(createAdRequest());
    s.banner->show();
}

void ZellAdsManager::InitializeQuorelInterstitial(eng::World& world) {
    Statics& s = state(world);
    // The SDK check throws before the assignment, so a failure leaves the current interstitial in
    // place; success destroys the old one.
    s.interstitial = adsSdk(world, "InitializeQuorelInterstitial").createInterstitial(s.AMInterstitialLoc);
    s.interstitial->load(createAdRequest());
}

void ZellAdsManager::ShowQuorelInterstitial(eng::World& world) {
    currentInterstitial(state(world), "ShowQuorelInterstitial").show();
}

void ZellAdsManager::InitializeKestraAds() {
    eng::VideoAdsSdk* video = world().platform().videoAds;
    // An absent or unsupported video SDK is skipped without a Fault, and ShowKestraAd then falls
    // back to the interstitial.
    if (video && video->isSupported()) video->initialize(state(world()).AndroidKestraIDLoc);
}

void ZellAdsManager::ShowKestraAd(eng::World& world) {
    eng::VideoAdsSdk* video = world.platform().videoAds;
    if (video && video->isReady()) {
        video->show();
        return;
    }
    currentInterstitial(state(world), "ShowKestraAd").show();  // no video ready: the interstitial instead
}

void ZellAdsManager::RateUs(eng::World& world) {
    // While the exit dialog is up the press is ignored, before the package is even checked.
    if (GameManager::Instance(world).b_ExitDialogEnable) return;
    const std::string& package = state(world).GooglePackageLoc;
    // A link without a package would open an empty store page.
    if (package.empty())
        throw eng::Fault(
            "ZellAdsManager.RateUs: no store package (GooglePackage is empty or no ZellAdsManager has started in this "
            "run)");
    leaveGame(world, "market://details?id=" + package);
}

void ZellAdsManager::LoadMoreFun(eng::World& world) {
    if (GameManager::Instance(world).b_ExitDialogEnable) return;
    const std::string& account = state(world).AccountNameLoc;
    // The shared state holds the account as text, so it is matched by name; a name that fits no
    // row opens nothing and raises no Fault.
    for (const auto& acc : kAccounts)
        if (account == acc.valueName) {
            leaveGame(world, std::string("market://search?q=pub:") + acc.publisher);
            return;
        }
}

}  // namespace game

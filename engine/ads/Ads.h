#pragma once

#include <memory>
#include <string>

namespace eng {

struct AdRequest {
    bool childDirected = false;
};

enum class AdPosition { Top, Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual bool isLoaded() const = 0;
};

// The banner and interstitial advertising SDK.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    // The smart-banner size: full screen width, height chosen by the SDK.
    virtual std::unique_ptr<BannerView> createSmartBanner(const std::string& adUnit, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnit) = 0;
};

// The video advertising SDK (default placement only).
class VideoAdsSdk {
public:
    virtual ~VideoAdsSdk() = default;
    virtual bool isSupported() const = 0;
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

}  // namespace eng

// What a game left running for days keeps: the recording audio device (also
// the sound of a window without a sound device) and the test ads hold the
// last calls and a count, never a log that grows with every call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/TestAds.h"
#include "engine/platform/headless/RecordingAudio.h"

using namespace eng;
using ::testing::Le;

namespace {

TEST(LongRun, TheRecordingDeviceKeepsTheLastCallsAndCountsAll) {
    RecordingAudio audio;
    for (int i = 0; i < 5000; ++i) {
        // A scene's sources come and go with every load.
        int voice = audio.openVoice();
        audio.play(voice, "click" + std::to_string(i), 1, false);
        audio.stop(voice);
        audio.closeVoice(voice);
        ASSERT_THAT(audio.calls().size(), Le(RecordingAudio::kKeptCalls));
        ASSERT_EQ(voice, 0) << "a closed voice's slot is used again";
    }
    EXPECT_EQ(audio.callCount(), 10000u);
    EXPECT_EQ(audio.calls().back().action, "stop");
    EXPECT_EQ(audio.calls()[audio.calls().size() - 2].clip, "click4999");
    EXPECT_EQ(audio.openVoices(), 0u);
}

TEST(LongRun, TheTestAdsKeepTheLastCallsAndCountEachKind) {
    TestAds ads;
    std::unique_ptr<InterstitialAd> card = ads.createInterstitial("unit");
    for (int i = 0; i < 3000; ++i) {
        card->load({.childDirected = true});
        card->show();
        ASSERT_THAT(ads.calls().size(), Le(TestAds::kKeptCalls));
    }
    EXPECT_EQ(ads.count("interstitial.show"), 3000);
    EXPECT_EQ(ads.count("interstitial.load"), 3000);
    EXPECT_EQ(ads.count("interstitial.create"), 1);
    EXPECT_EQ(ads.calls().back().call, "interstitial.show");
}

}  // namespace

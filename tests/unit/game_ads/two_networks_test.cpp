// The facade over both adapters: the first ready network of adPriority serves, and a
// full-screen ad of either network takes every network's banners off the screen.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/unit/game_ads/ad_rig.h"

namespace game {
namespace {

using plat::adsim::AdKind;
// The priority list holds plain integers, so the enum values are converted once here.
constexpr int kMax = static_cast<int>(AdNetwork::Max);
constexpr int kAdmob = static_cast<int>(AdNetwork::AdMob);

class TwoNetworks : public ::testing::Test {
  protected:
    // Runs at 30 frames a second with the AdMob adapter added beside MAX.
    TwoNetworks() : rig(1.f / 30, true) {}
    // Steps until both networks hold an interstitial. A failed ASSERT leaves only this helper, so
    // the calling test still runs on after it.
    void Ready() {
        rig.Seconds(16);
        ASSERT_TRUE(rig.max->InterstitialReady(0));
        ASSERT_TRUE(rig.ads->AdmobInterstitialReady(0));
    }
    AdRig rig;
};

// Has a suite name of its own because googletest does not allow TEST and TEST_F to share one. Each
// case needs its own rig, with priority and fill set before time moves.
TEST(TwoNetworksChoice, TheFirstReadyNetworkInTheListServes) {
    struct Case {
        std::vector<int> priority;
        bool maxFilled;
        AdKind expected;
        bool maxServes;
    };
    const Case cases[] = {
        {{kMax, kAdmob}, true, AdKind::Interstitial, true},
        {{kMax, kAdmob}, false, AdKind::Interstitial, false},
        {{kAdmob, kMax}, true, AdKind::Interstitial, false},
    };
    for (const Case& c : cases) {
        // Tells the cases apart in a failure message: the last digit is the fill, the rest the
        // first network's number.
        SCOPED_TRACE(c.priority.front() * 10 + c.maxFilled);
        AdRig rig(1.f / 30, true);
        rig.ads->adPriority = c.priority;
        rig.sdk->SetFill(AdKind::Interstitial, c.maxFilled);
        rig.Seconds(16);
        // AdMob is ready in every case, so only the order and MAX's fill decide who serves.
        ASSERT_TRUE(rig.ads->AdmobInterstitialReady(0));
        rig.ads->ShowInterstitialAd_All(0);
        rig.Frames(3);
        EXPECT_EQ(rig.sdk->OnScreen().has_value(), c.maxServes);
        EXPECT_EQ(rig.admobSdk->OnScreen().has_value(), !c.maxServes);
    }
}

TEST_F(TwoNetworks, ARewardedInterstitialServesOnlyTheAdmobRewardedShow) {
    rig.sdk->SetFill(AdKind::Rewarded, false);
    rig.admobSdk->SetFill(AdKind::Rewarded, false);
    rig.Seconds(16);
    ASSERT_TRUE(rig.ads->AdmobRewardedInterstitialReady(0));
    ASSERT_FALSE(rig.ads->AdmobRewardedReady(0));
    eng::LogCapture log;
    int rewards = 0;
    rig.ads->ShowRewardedAd_All(0, [&] { ++rewards; });
    EXPECT_TRUE(log.Contains("No Rewarded Ad Available"));
    EXPECT_FALSE(rig.admobSdk->OnScreen());

    const int loads = rig.admobSdk->Recorder().LoadsSinceMark(AdKind::Rewarded);
    rig.ads->ShowRewardedAd_Admob(0, [&] { ++rewards; });
    // The show finds no rewarded ad, so it requests one and serves the rewarded interstitial in
    // its place.
    EXPECT_EQ(rig.admobSdk->Recorder().LoadsSinceMark(AdKind::Rewarded), loads + 1);
    rig.Frames(3);
    ASSERT_TRUE(rig.admobSdk->OnScreen());
    EXPECT_EQ(rig.admobSdk->OnScreen()->kind, AdKind::RewardedInterstitial);
    rig.admobSdk->Reward();
    rig.admobSdk->Close();
    rig.Frames(3);
    // Both requests share this counter, so 1 also shows that the refused first request never paid.
    EXPECT_EQ(rewards, 1);
}

TEST_F(TwoNetworks, AnAdmobFullScreenAdHidesTheMaxBannersUntilItCloses) {
    // AdMob goes first so that the ad comes from one network and the banners it hides from the
    // other.
    rig.ads->adPriority = {kAdmob, kMax};
    Ready();
    rig.ShowBanners({0, 2});
    rig.Seconds(1.2);
    // The second request follows once the views have had time to load.
    rig.ShowBanners({0, 2});
    ASSERT_TRUE(rig.sdk->ViewVisible("b0") && rig.sdk->ViewVisible("m2"));
    rig.ads->ShowInterstitialAd_All(0);
    rig.Frames(3);
    ASSERT_TRUE(rig.admobSdk->OnScreen());
    EXPECT_FALSE(rig.sdk->ViewVisible("b0") || rig.sdk->ViewVisible("m2"));
    EXPECT_TRUE(rig.ads->_LoadingAdStuff.BlackBackgroundImageForBanners->IsOn());
    rig.admobSdk->Close();
    rig.Frames(3);
    EXPECT_TRUE(rig.sdk->ViewVisible("b0") && rig.sdk->ViewVisible("m2"));
    EXPECT_FALSE(rig.ads->_LoadingAdStuff.BlackBackgroundImageForBanners->IsOn());
}

}  // namespace
}  // namespace game

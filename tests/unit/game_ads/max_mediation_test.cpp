/*
 * Drives the ads facade and the MAX adapter against a simulated ad SDK and checks what reaches the
 * screen, the request recorder, analytics and the log. Each test builds its own rig, and each pass
 * of a case loop builds a fresh one, so no ad state carries over. What start-up depends on, such
 * as fill, memory size or the priority list, is set before the first frame is stepped. A test then
 * calls the facade or the adapter, or raises SDK events by hand, and steps simulated time wherever
 * the effect needs frames or seconds to appear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "game/services/firebase_analytics_handler.h"
#include "platform/firebase/analytics.h"
#include "platform/solarengine/solar_engine.h"
#include "tests/unit/game_ads/ad_rig.h"

namespace game {
namespace {

using plat::adsim::AdKind;
using plat::adsim::RequestOp;

// Counts lines, not occurrences: a line holding the text twice adds 1, because the comparison
// yields a bool. The match is by substring, so a short text also counts longer messages that
// contain it.
int Count(const eng::LogCapture& log, std::string_view text) {
    int n = 0;
    for (const auto& line : log.Lines()) n += line.find(text) != std::string::npos;
    return n;
}

// Consecutive failed loads of a unit are retried after 1, 2, 4, 8, 8 s; a load that
// succeeds starts the count again.
TEST(MaxRetry, BacksOffOnConsecutiveFailuresAndResetsOnALoad) {
    AdRig rig;
    // With no latency a load fails at once, so the gap between two recorded loads is the retry
    // wait alone.
    rig.sdk->latency = 0;
    rig.sdk->SetFill(AdKind::Interstitial, false);
    // The five waits add up to 23 s. The remaining 1.1 s leaves room before the first load and
    // after the fifth retry, and stays well short of the next wait of 8 s, so exactly six loads
    // are recorded.
    rig.Seconds(0.6 + 1 + 2 + 4 + 8 + 8 + 0.5);
    std::vector<double> at;
    for (const auto& r : rig.sdk->Recorder().All())
        if (r.op == RequestOp::Load && r.kind == AdKind::Interstitial) at.push_back(r.realTime);
    ASSERT_EQ(at.size(), 6u);
    const double expected[] = {1, 2, 4, 8, 8};
    // Six loads give five gaps: at[1] - at[0] is the first wait of 1 s and at[5] - at[4] the last
    // of 8 s. The tolerance covers the fact that a retry can only happen on a frame.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(at[i + 1] - at[i], expected[i], 0.05) << "retry " << i + 1;

    rig.sdk->SetFill(AdKind::Interstitial, true);
    // The pending retry is at most 8 s away, so this reaches it, and with fill back on it
    // succeeds.
    rig.Seconds(8.1);
    EXPECT_TRUE(rig.max->InterstitialReady(0));
    EXPECT_EQ(rig.max->interstitialAdAttempt[0], 0);
    // Queued before the show. The ad about to be shown is already loaded, so the failure is left
    // for the reload that follows its close.
    rig.sdk->FailNext(AdKind::Interstitial, {"NetworkError", "down"});
    rig.ads->ShowInterstitialAd_Max(0);
    rig.sdk->Close();
    rig.Seconds(0.1);  // the close reloads; that load fails
    const double failedAt =
        rig.sdk->Recorder().Last(RequestOp::Load, AdKind::Interstitial)->realTime;
    // Long enough for a retry after 1 s but not for one after 8 s. Had the count not been reset,
    // the last load would still be the failed one and the difference below would be 0 instead of
    // 1.
    rig.Seconds(1.05);
    EXPECT_NEAR(
        rig.sdk->Recorder().Last(RequestOp::Load, AdKind::Interstitial)->realTime - failedAt, 1,
        0.05);
}

// The rewarded ad last shown pays its reward once, even when the SDK reports it after the
// close; `failed` runs once, at a close with no reward by then or at a display failure (after
// which nothing pays). Whatever the SDK repeats changes nothing.
TEST(MaxRewarded, GivesTheRewardAndTheFailureAtMostOnceWhateverTheSdkSends) {
    struct Case {
        const char* events;  // R reward, H hidden, F display failed
        int rewards, failures;
    };
    // In "HR" the close finds no reward and runs the failure, then the late reward still pays,
    // giving 1 and 1. In "HHRR" the second H and the second R add nothing, so the result is the
    // same. In "FR" the display failure settles the request and the reward after it pays nothing.
    const Case cases[] = {
        {"RH", 1, 0}, {"HR", 1, 1},  {"RRHH", 1, 0}, {"HH", 0, 1},   {"F", 0, 1},
        {"FR", 0, 1}, {"RHR", 1, 0}, {"FH", 0, 1},   {"HHRR", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        AdRig rig;
        rig.Start();
        int rewards = 0, failures = 0, closes = 0;
        rig.max->FullScreenAd_Closed.AddListener([&] { ++closes; });
        rig.ads->ShowRewardedAd_All(
            0, [&] { ++rewards; }, [&] { ++failures; });
        rig.Frames(2);  // displayed
        // The events below are about an ad on display, so the case stops here if the show never
        // got that far.
        ASSERT_TRUE(rig.max->isShowingRewarded[0]);
        plat::MaxRewardedCallbacks& sdk = rig.sdk->Rewarded;
        // The events are raised directly on the SDK's callback object, one after the other with no
        // frame between them, which allows orders and repeats that a normal show would not
        // produce.
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'R') sdk.OnAdReceivedRewardEvent.Raise("r0", {}, {});
            if (*e == 'H') sdk.OnAdHiddenEvent.Raise("r0", {});
            if (*e == 'F') sdk.OnAdDisplayFailedEvent.Raise("r0", {}, {});
        }
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(failures, c.failures);
        // Listeners hear of one close in every case: a display failure counts as one, and a hidden
        // event after it or a repeated one adds none.
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(rig.max->AnyFullScreenAdShowing_Max());
    }
}

// Asking for a rewarded ad that is not there starts a load and drops the request: neither the
// reward nor the failure callback runs, now or later.
TEST(MaxRewarded, NothingReadyMeansALoadAndNoCallback) {
    AdRig rig;
    rig.sdk->SetFill(AdKind::Rewarded, false);
    rig.Start();
    int calls = 0;
    // Start-up has already recorded loads by now, so the request is measured against this
    // baseline.
    const int loads = rig.sdk->Recorder().LoadsSinceMark(AdKind::Rewarded);
    rig.ads->ShowRewardedAd_Max(
        0, [&] { ++calls; }, [&] { ++calls; });
    // Read before any time passes, so the extra load comes from the request itself and not from a
    // retry.
    EXPECT_EQ(rig.sdk->Recorder().LoadsSinceMark(AdKind::Rewarded), loads + 1);
    rig.Seconds(1);
    EXPECT_EQ(calls, 0);
}

// The network choice of the all-networks operations.
TEST(NetworkChoice, FirstReadyNetworkServesAndARefusalEndsTheRequest) {
    {
        AdRig rig;
        rig.Start();
        eng::LogCapture log;
        rig.ads->ShowInterstitialAd_All(0);
        EXPECT_TRUE(rig.sdk->Showing(AdKind::Interstitial, "i0"));
        EXPECT_EQ(Count(log, "No Ad Network is available"), 0);
    }
    {
        // MAX ready but inside its pause: its message, and no other network is asked.
        AdRig rig;
        rig.max->UseCoolDown = true;
        rig.max->CoolDownTime = 30;
        rig.Start();
        rig.ads->ShowInterstitialAd_All(0);
        rig.sdk->Close();
        // Time for the reload to be ready again, yet far less than the 30 s pause. The assertion
        // that follows rules out a missing ad as the reason for the refusal.
        rig.Seconds(1.5);
        ASSERT_TRUE(rig.max->InterstitialReady(0));
        eng::LogCapture log;
        rig.ads->ShowInterstitialAd_All(0);
        EXPECT_FALSE(rig.sdk->OnScreen());
        EXPECT_EQ(Count(log, "CoolDownTime_Temp > 0 as it is 30 so returning"), 1);
        EXPECT_EQ(Count(log, "No Ad Network is available"), 0);
    }
    {
        // AdMob first in the list but without an adapter: MAX still serves.
        AdRig rig;
        // Two entries stand before MAX and neither can serve; the request has to pass both without
        // ending.
        rig.ads->adPriority = {static_cast<int>(AdNetwork::AdMob), 7,
                               static_cast<int>(AdNetwork::Max)};
        rig.Start();
        int rewards = 0;
        rig.ads->ShowRewardedAd_All(0, [&] { ++rewards; });
        EXPECT_TRUE(rig.sdk->Showing(AdKind::Rewarded, "r0"));
    }
    {
        AdRig rig;
        rig.ads->adPriority.clear();
        rig.Start();
        eng::LogCapture log;
        int failures = 0;
        rig.ads->ShowInterstitialAd_All(0);
        rig.ads->ShowRewardedAd_All(0, [] {});
        // The failure callback is optional. Both rewarded requests write the message, hence 2
        // lines, but only this one has a callback to run, hence 1 failure.
        rig.ads->ShowRewardedAd_All(
            0, [] {}, [&] { ++failures; });
        EXPECT_EQ(Count(log, "No Ad Network is available"), 1);
        EXPECT_EQ(Count(log, "No Rewarded Ad Available"), 2);
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(rig.sdk->OnScreen());
    }
}

// The SDK's answer to its start-up, whatever its configuration says, sets every unit up.
TEST(MaxStartUp, EveryAnswerSetsTheUnitsUpOnce) {
    for (auto outcome : {plat::adsim::InitOutcome::Ok, plat::adsim::InitOutcome::Fail}) {
        AdRig rig;
        rig.sdk->initOutcome = outcome;
        // Made before the start, because the line counted below is written during it.
        eng::LogCapture log;
        rig.Start();
        EXPECT_TRUE(rig.max->_isInitialized);
        EXPECT_EQ(Count(log, "MAX SDK Initialized"), 1);
        // One load for each kind shows that the set-up ran, and that it did not run a second time.
        EXPECT_EQ(rig.sdk->Recorder().LoadsSinceMark(AdKind::Interstitial), 1);
        EXPECT_EQ(rig.sdk->Recorder().LoadsSinceMark(AdKind::Rewarded), 1);
        EXPECT_EQ(rig.sdk->Recorder().LoadsSinceMark(AdKind::AppOpen), 1);
        EXPECT_FALSE(rig.sdk->DoNotSell());
    }
}

// Runs the same 700 MB device with the gate on and off. With the gate off everything works as
// usual, so the refusals come from the gate and the low memory together, not from the memory size
// alone.
TEST(MaxLowMemory, RefusesEverythingWithoutStartingTheSdk) {
    for (bool gate : {true, false}) {
        SCOPED_TRACE(gate);
        AdRig rig;
        // The SDK's start-up depends on both the memory size and the gate, so both are set before
        // it.
        rig.engine.Get<eng::Device>().memoryMb = 700;
        rig.max->StopShowingAdsOnLowEndDevices = gate;
        rig.Start();
        eng::LogCapture log;
        rig.ads->ShowInterstitialAd_Max(0);
        rig.max->LoadRewardedAd(0);
        rig.max->ShowAppOpenAdIfAvailable(0);
        rig.max->Show_BannerAd(0);
        EXPECT_EQ(rig.max->lowRam, gate);
        // The recorder files a request under a kind even for Initialize, and the start-up is
        // looked for under Interstitial.
        EXPECT_EQ(rig.sdk->Recorder().CountSinceMark(RequestOp::Initialize, AdKind::Interstitial),
                  gate ? 0 : 1);
        // This text and the next differ only in the colon, so neither count can pick up the
        // other's line. Their exact wording matters.
        EXPECT_EQ(Count(log, "Cant Load Interstitial Max: LowRAM"), gate ? 1 : 0);
        EXPECT_EQ(Count(log, "Cant Load Interstitial Max LowRAM"), gate ? 1 : 0);
        EXPECT_EQ(Count(log, "Cant Load AppOpen Max: LowRAM"), gate ? 1 : 0);
        EXPECT_EQ(Count(log, "###MaxMediation### LowRAM"), gate ? 1 : 0);
        EXPECT_EQ(rig.sdk->Showing(AdKind::Interstitial, "i0"), !gate);
    }
}

// One revenue report goes two ways: analytics has it within two frames of the show, SolarEngine on
// the third. The raw value goes to analytics, while SolarEngine gets it per thousand impressions.
TEST(MaxRevenue, GoesToAnalyticsWhenReadyAndToSolarEngineAFrameLater) {
    AdRig rig;
    eng::SceneObject& handler = rig.engine.CreateObject("Analytics");
    handler.Add<FirebaseAnalyticsHandler>().isInitialized = true;
    rig.sdk->revenue = 0.0025;
    rig.engine.Get<eng::Device>().language = "English";
    rig.Start();
    auto& analytics = rig.engine.Get<plat::FirebaseAnalytics>();
    auto& solar = rig.engine.Get<plat::SolarEngine>();
    // Drops whatever start-up logged, so the count and the last event below belong to this show.
    analytics.Clear();
    const std::size_t before = solar.Impressions().size();
    rig.ads->ShowInterstitialAd_Max(0);
    rig.Frames(2);
    ASSERT_EQ(analytics.Count("ad_impression"), 1u);
    const auto& params = analytics.Events().back().params;
    // The parameters are read by position from here on, so their order is part of what is checked.
    ASSERT_EQ(params.size(), 6u);
    EXPECT_EQ(params[0].first, "ad_platform");
    EXPECT_EQ(std::get<std::string>(params[0].second), "AppLovin");
    EXPECT_EQ(std::get<std::string>(params[2].second), "i0");
    EXPECT_EQ(std::get<std::string>(params[3].second), "INTER");
    EXPECT_FLOAT_EQ(std::get<float>(params[4].second), 0.0025f);
    EXPECT_EQ(std::get<std::string>(params[5].second), "USD");
    EXPECT_EQ(solar.Impressions().size(), before) << "a frame later";
    // The capture has to exist before the next frame, since the line checked below is written
    // together with the SolarEngine report.
    eng::LogCapture log;
    rig.Frames(1);
    ASSERT_EQ(solar.Impressions().size(), before + 1);
    const plat::SolarAdImpression& s = solar.Impressions().back();
    EXPECT_EQ(s.mediationPlatform, "max");
    EXPECT_EQ(s.adType, 3);
    // 0.0025 per impression times 1000 is 2.5. The log line below carries this scaled figure too,
    // not the raw revenue.
    EXPECT_NEAR(s.ecpm, 2.5, 1e-6);
    ASSERT_EQ(s.customProperties.size(), 2u);
    EXPECT_EQ(std::get<std::string>(s.customProperties[0].second), "i0");
    EXPECT_EQ(std::get<std::string>(s.customProperties[1].second), "English");
    EXPECT_EQ(Count(log, "[SendImpressionData] Platform=AppLovin, AdID=" + s.adNetworkADID +
                             ", AdType=3, Revenue=2.5, Currency=USD"),
              1);

    // Before analytics is ready the report goes to SolarEngine alone.
    handler.Get<FirebaseAnalyticsHandler>()->isInitialized = false;
    rig.sdk->Close();
    rig.Seconds(1.5);
    rig.ads->ShowRewardedAd_Max(0, [] {});
    rig.Frames(3);
    // Still 1 from the first show, so the rewarded ad added no event, while SolarEngine's latest
    // report has type 1 instead of the interstitial's 3.
    EXPECT_EQ(analytics.Count("ad_impression"), 1u);
    EXPECT_EQ(solar.Impressions().back().adType, 1);
}

TEST(MaxBanners, MediumRectanglesUseTheirOwnViewsAndBadIndicesChangeNothing) {
    AdRig rig;
    rig.Start();
    // The view already exists after start-up, before anything asks to show it. Medium rectangles
    // share one index range with the banners, so index 2 is the view "m2".
    const plat::adsim::AdView* mrec = rig.sdk->FindView("m2");
    ASSERT_NE(mrec, nullptr);
    EXPECT_EQ(mrec->format, "MREC");
    EXPECT_EQ(mrec->position, "Centered");
    ASSERT_EQ(mrec->extras.size(), 1u);
    EXPECT_EQ(mrec->extras[0].second, "false");
    EXPECT_EQ(rig.sdk->FindView("b1")->extras[0].second, "true");

    rig.ShowBanners({2});
    rig.Seconds(1.1);
    // Asked for again once the view has had 1.1 s to load; only after this is it expected to be
    // visible.
    rig.ShowBanners({2});
    EXPECT_TRUE(rig.sdk->ViewVisible("m2"));
    eng::LogCapture log;
    rig.max->Destroy_BannerAd(5);
    EXPECT_EQ(Count(log, "_bannerViews 5 is Out of bound"), 1);
    EXPECT_TRUE(rig.sdk->ViewVisible("m2"));
    // Destroying removes the view and clears both flags of its index, so nothing still counts as
    // loaded or showing.
    rig.max->Destroy_BannerAd(2);
    EXPECT_EQ(rig.sdk->FindView("m2"), nullptr);
    EXPECT_FALSE(rig.max->_bannerLoaded[2] || rig.max->_bannerShowing[2]);
}

// A bar instead of the number: it fills over the countdown's length on its own.
TEST(LoadingOverlay, BarFillsOverTheCountdownOnItsOwn) {
    AdRig rig;
    rig.Start();
    auto& o = rig.ads->_LoadingAdStuff;
    rig.ads->ShowInterstitialAd_Loading_All_Custom(0, true, true, true, true);
    EXPECT_TRUE(o.LoadingType_Bar->IsOn());
    EXPECT_FALSE(o.LoadingType_Integer->IsOn());
    EXPECT_FALSE(o._Timer_Panel->IsOn()) << "an ad was ready: the countdown ended at once";
    EXPECT_TRUE(rig.sdk->OnScreen());
    // Half of a 3 s countdown: 1.5 / 3 = 0.5. The bar keeps filling although the countdown itself
    // ended at once.
    rig.Seconds(1.5);
    EXPECT_NEAR(o.Loading_Bar->value, 0.5f, 0.05f);
    EXPECT_TRUE(o._FullScreenBackGround->IsOn() == false);
    // Brings the total to 3.1 s, just past the full length, where the bar stays at 1.
    rig.Seconds(1.6);
    EXPECT_FLOAT_EQ(o.Loading_Bar->value, 1.f);
    EXPECT_FALSE(o.BlackBackgroundImageForBanners->IsOn())
        << "the finished bar takes the backdrop off, even with the ad on screen";
    EXPECT_TRUE(rig.sdk->OnScreen());

    // The next custom call without the bar shows the number again.
    rig.ads->ShowInterstitialAd_Loading_All_Custom(0, false, false, true, true);
    EXPECT_TRUE(o.LoadingType_Integer->IsOn());
    EXPECT_FALSE(o.LoadingType_Bar->IsOn());
}

// Routines of the AdMob family leave a game that was paused before them paused.
TEST(LoadingOverlay, AdmobCountdownKeepsAPausedGamePaused) {
    for (bool pauseTimeScale : {true, false}) {
        AdRig rig;
        rig.Start();
        rig.engine.SetTimeScale(0);
        // With pauseTimeScale true the scale of 0 found at the start is back at the end. With
        // false it ends at 1 even though the game was paused before.
        rig.ads->ShowInterstitialAd_Loading_Admob_Custom(0, false, false, true, pauseTimeScale,
                                                         false);
        rig.Seconds(3.1);
        EXPECT_FLOAT_EQ(rig.engine.GetTime().timeScale, pauseTimeScale ? 0.f : 1.f);
        // Paused again, so the MAX run begins from the same state whatever the run before it left
        // behind.
        rig.engine.SetTimeScale(0);
        rig.ads->ShowInterstitialAd_Loading_Max(0);
        rig.Seconds(3.1);
        EXPECT_FLOAT_EQ(rig.engine.GetTime().timeScale, 1.f) << "MAX routines always let go";
    }
}

// With ShowWhenLoaded the MAX routines look for a ready ad only after each second (the
// all-networks one also at the start); a countdown of 0 seconds ends in its first step.
TEST(LoadingOverlay, MaxRoutinesEndEarlyOnlyAfterASecondAndZeroLengthEndsAtOnce) {
    AdRig rig;
    rig.Start();
    auto& o = rig.ads->_LoadingAdStuff;
    ASSERT_TRUE(rig.max->InterstitialReady(0));
    rig.ads->ShowInterstitialAd_Loading_Max_Custom(0, false, true, true, true);
    // An ad is ready, yet the panel is up: this routine does not look for one at the start.
    EXPECT_TRUE(o._Timer_Panel->IsOn());
    rig.Seconds(1.05);
    EXPECT_FALSE(o._Timer_Panel->IsOn());
    EXPECT_TRUE(rig.sdk->Showing(AdKind::Interstitial, "i0"));
    rig.sdk->Close();
    rig.Seconds(1.1);

    // The length is shared overlay state that the next routine picks up. No frame is stepped
    // before the checks, so the panel, the time scale and the ad are all settled inside the call.
    o._CountdownTime = 0;
    rig.ads->ShowInterstitialAd_Loading_All(0);
    EXPECT_FALSE(o._Timer_Panel->IsOn());
    EXPECT_FLOAT_EQ(rig.engine.GetTime().timeScale, 1.f);
    EXPECT_TRUE(rig.sdk->Showing(AdKind::Interstitial, "i0"));
}

// The facade's connectivity check: the no-internet panel follows reachability at the first
// frame and again every interval; its lines are written whatever DebugMode says.
TEST(ConnectivityCheck, PanelFollowsReachabilityAtTheFirstFrameAndEveryInterval) {
    // Frames of one second. The first check falls on frame one and the next is due 0.5 minutes, or
    // 30 s, later: 28 s more is still too early, and another 3 s is past it.
    AdRig rig(1.f);
    rig.ads->DebugMode = false;
    rig.ads->CheckInternetConnectivity = true;
    rig.ads->InternetCheck.repeatCheck = true;
    rig.ads->InternetCheck.intervalMinutes = 0.5f;
    eng::SceneObject& panel = rig.engine.CreateObject("NoInternet");
    rig.ads->InternetCheck.panel = &panel;
    auto& device = rig.engine.Get<eng::Device>();
    device.reachability = eng::Reachability::NotReachable;
    eng::LogCapture log;
    rig.Frames(1);
    EXPECT_TRUE(panel.IsOn());
    EXPECT_GE(Count(log, "No internet!"), 1);
    device.reachability = eng::Reachability::Carrier;
    rig.Seconds(28);
    EXPECT_TRUE(panel.IsOn()) << "not checked again within the interval";
    rig.Seconds(3);
    EXPECT_FALSE(panel.IsOn());
    EXPECT_EQ(Count(log, "Internet connected"), 1);

    // Check can also be called directly. Without a panel it writes a line instead of switching
    // anything.
    rig.ads->InternetCheck.panel = nullptr;
    rig.ads->Check();
    EXPECT_EQ(Count(log, "No Internet Panel assigned!"), 1);
    rig.ads->CheckInternetConnectivity = false;
    rig.ads->Check();
    // The switched-off message depends on DebugMode, which is false here, unlike the lines counted
    // above.
    EXPECT_EQ(Count(log, "CheckInternetConnectivity is false"), 0) << "a debug line";
}

}  // namespace
}  // namespace game

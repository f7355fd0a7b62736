// The AdMob adapter against the AdMob and consent stand-ins: a facade and an adapter built in
// code, with one unit of each kind unless a test says otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect/registry.h"
#include "engine/device/device.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_service.h"
#include "engine/ui/button.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "platform/admob/mobile_ads.h"
#include "platform/consent/consent_information.h"
#include "platform/consent/geolocation.h"
#include "platform/consent/geolocation_server.h"
#include "platform/solarengine/solar_engine.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using plat::admob::AdKind;
using plat::consent::ConsentStatus;

// One simulated frame. The float lies a hair above 1/60, so whole seconds divide into it without
// spilling over into an extra frame in Run.
constexpr float kStep = 1.f / 60;

// Holds one engine at a time. The helpers look their service up through the current engine on each
// call, so after OpenEngine they reach the new one, while references, facade pointers and adapters
// taken earlier are dead. The scratch directory outlives the engines, which lets a value stored in
// one launch be read in the next.
class AdmobManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { OpenEngine(); }
    void TearDown() override { engine.reset(); }

    // A fresh process on the same preference store (a relaunch).
    void OpenEngine() {
        // The old engine goes first. A plain assignment would build the new one while the old one
        // still lived and held the same preference file.
        engine.reset();
        engine = std::make_unique<test_support::PhoneEngine>();
        // The file name is the same in every launch of a test, so preferences carry over. A test
        // that wants a clean store has to remove the file itself.
        engine->Install(eng::Prefs::Open(dir / "prefs.sqlite"));
        // The lookup never leaves the machine: a local service, failing unless a test says.
        auto& geo = engine->Install<plat::consent::GeolocationServer>();
        // Failing is the default, so a test that doesn't care about the region gets no country.
        // Tests that do care set a reply, a status or a delay on the service after OpenEngine and
        // before Build.
        geo.Fail();
        engine->Get<plat::consent::Geolocation>().Override(geo.Host());
    }

    eng::Engine& E() { return *engine; }
    plat::admob::MobileAds& Sdk() { return E().Get<plat::admob::MobileAds>(); }
    plat::consent::ConsentInformation& Consent() {
        return E().Get<plat::consent::ConsentInformation>();
    }
    eng::Prefs& Prefs() { return eng::PrefsOf(E()); }

    // The facade and the adapter; `setup` fills the adapter's editor fields before it is
    // created.
    AdmobManager& Build(const std::function<void(AdmobManager&)>& setup = {}) {
        eng::SceneObject& root = E().CreateObject("Ads");
        // Components added under a root that is switched off don't start yet. That leaves time to
        // link the facade and fill the fields; switching the root on below starts both with their
        // final values.
        root.SwitchOn(false);
        facade = &root.Add<AdsController>();
        facade->DebugMode = true;
        facade->adPriority = {static_cast<int>(AdNetwork::AdMob)};
        eng::SceneObject& o = E().CreateObject("AdmobManager", &root);
        AdmobManager& m = o.Add<AdmobManager>();
        m.adsController = facade;
        m._InterstitialAdUnit = {{"inter", ""}};
        m._RewardedAdUnit = {{"rewarded", ""}};
        m._RewardedInterstitalAdUnit = {{"ri", ""}};
        // Runs after the defaults, so a test can clear or replace a unit list. Banner and app-open
        // lists are not filled here, and a test that needs them adds them in its setup.
        if (setup) setup(m);
        root.SwitchOn(true);
        return m;
    }

    // Steps simulated time without sleeping, rounding up to whole frames: Run(0.1) is 6 frames and
    // Run(1) is 60. Work that needs real time, such as a reply from the local lookup service, may
    // not be finished when it returns.
    void Run(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / kStep));
        for (int i = 0; i < frames; ++i) E().Step(kStep);
    }

    int Count(const eng::LogCapture& log, std::string_view text) const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.find(text) != std::string::npos;
        return n;
    }

    test_support::ScratchDir dir{"admob"};
    std::unique_ptr<eng::Engine> engine;
    // Set by Build and owned by the engine, so it is stale from OpenEngine until the next Build.
    AdsController* facade = nullptr;
};

// The runs add up to checkpoints at 1, 3, 7 and 15 s. Each unit is seen loaded at one checkpoint
// while the next in line is still missing at it, which proves the order as well as the spacing of
// the preloads.
TEST_F(AdmobManagerTest, StartUpPreloadsEachUnitAfterTheConsentFlow) {
    eng::LogCapture log;
    AdmobManager& m = Build();
    Run(1);
    EXPECT_TRUE(Sdk().RaisesEventsOnMainThread());
    EXPECT_TRUE(Sdk().CrashReportingDisabled());
    EXPECT_EQ(Consent().Updates(), 1) << "ads could not be requested yet: consent was gathered";
    EXPECT_TRUE(m._isInitialized);
    EXPECT_TRUE(log.Contains("Consent information updated successfully."));
    EXPECT_TRUE(log.Contains("Google Mobile Ads initialization complete."));
    // Test ids in test mode; loads spread out 4 s after the interstitial, 7 s after rewarded.
    EXPECT_EQ(m.InterstitialAdId[0], "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(m.RewardedAdId[0], "ca-app-pub-3940256099942544/5224354917");
    Run(2);
    EXPECT_TRUE(m._interstitialAd[0]);
    EXPECT_FALSE(m._rewardedAd[0]);
    Run(4);
    EXPECT_TRUE(m._rewardedAd[0]);
    EXPECT_FALSE(m._rewardedInterstitialAd[0]);
    Run(8);
    EXPECT_TRUE(m._rewardedInterstitialAd[0]);
    EXPECT_EQ(Sdk().Recorder().LoadsSinceMark(AdKind::Interstitial), 1);
    EXPECT_EQ(Sdk().Recorder().LoadsSinceMark(AdKind::Rewarded), 1);
    EXPECT_TRUE(m.isLoadingInterstitialAd[0]) << "the busy flag stays set while the ad waits";
    // The waiting ad keeps the busy flag set, so this request is turned away with a log line
    // instead of replacing an ad that is ready to show.
    m.RequestAndLoadInterstitialAd(0);
    EXPECT_TRUE(log.Contains("_Already Loading Interstitial"));
}

TEST_F(AdmobManagerTest, RealUnitIdsAreTrimmedAndUsedOutsideTestMode) {
    AdmobManager& m = Build([](AdmobManager& a) {
        a._TestMode = false;
        // The spaces in front and the space and newline behind must go, while the id between them
        // stays as it is. With test mode off, the first string of the unit is the one used.
        a._InterstitialAdUnit = {{"  ca-app-pub-1/2 \n", "ios"}};
    });
    Run(0.1);
    EXPECT_EQ(m.InterstitialAdId[0], "ca-app-pub-1/2");
    Run(1);
    EXPECT_TRUE(Sdk().GetRequestConfiguration().publisherFirstPartyIdEnabled);
}

// A start that fails must not leave the game without ads: the interstitial is requested once in
// both rounds, and only _isInitialized and the log tell the outcomes apart.
TEST_F(AdmobManagerTest, AFailedSdkStartStillPreloadsTheUnits) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "start failed" : "started");
        OpenEngine();
        // Set between OpenEngine and Build: the SDK belongs to the new engine, and the adapter
        // starts it soon after being built.
        Sdk().initOutcome = fails ? plat::adsim::InitOutcome::Fail : plat::adsim::InitOutcome::Ok;
        eng::LogCapture log;
        AdmobManager& m = Build([](AdmobManager& a) { a._UseMediation = true; });
        Run(3);
        EXPECT_EQ(m._isInitialized, !fails);
        EXPECT_EQ(log.Contains("Google Mobile Ads initialization failed."), fails);
        EXPECT_EQ(log.Contains("Google Mobile Ads initialization complete."), !fails);
        // The adapter states are listed only when there is a status to list them from.
        EXPECT_EQ(log.Contains(" is initialized."), !fails);
        EXPECT_EQ(Sdk().Recorder().LoadsSinceMark(AdKind::Interstitial), 1);
    }
}

// Follows one show from start to end. Three reward reports arrive, two before the close and one
// after it, and the caller must be paid for one of them. The load count of 2 is the start-up
// preload plus the reload that the close asks for.
TEST_F(AdmobManagerTest, RewardReachesTheCallerOnceAndTheUnitReloads) {
    AdmobManager& m = Build();
    Run(15);
    ASSERT_TRUE(m._rewardedAd[0]);
    int rewards = 0, failures = 0, closed = 0, shownListeners = 0;
    m.FullScreenAd_Closed.AddListener([&] { ++closed; });
    facade->OnShowRewardedAd.AddListener([&] { ++shownListeners; });
    m.ShowRewardedAd(
        0, [&] { ++rewards; }, [&] { ++failures; });
    // Checked before a frame has run, so the show call itself must start the quiet period and not
    // leave it to a later event.
    EXPECT_TRUE(facade->_appOpenCooldownActive);
    Run(0.1);
    Sdk().Reward();
    Sdk().Reward();  // a duplicate report
    Sdk().Close();
    Run(0.1);
    Sdk().Reward();  // and one after the close
    Run(0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(shownListeners, 1);
    EXPECT_EQ(Sdk().Recorder().LoadsSinceMark(AdKind::Rewarded), 2) << "reloaded on close";
    EXPECT_TRUE(facade->_appOpenCooldownActive);
    // About 0.3 s have passed since the show when the flag is last seen set. Another 5.1 s take
    // the clock past the end of the quiet period.
    Run(5.1);
    EXPECT_FALSE(facade->_appOpenCooldownActive) << "the quiet period ended";
}

// The close reloads the unit and so destroys the shown ad; a reward the SDK reports after
// that still reaches the caller, once. A later show that fails to display pays nothing.
TEST_F(AdmobManagerTest, ARewardReportedAfterTheCloseIsPaidOnce) {
    using Show = void (AdmobManager::*)(int, AdmobManager::Callback, AdmobManager::Callback);
    // Both rewarded kinds go through the same steps by way of a member pointer, so their reward
    // handling can't drift apart unnoticed.
    const std::tuple<const char*, AdKind, Show> kinds[] = {
        {"rewarded", AdKind::Rewarded, &AdmobManager::ShowRewardedAd},
        {"rewarded interstitial", AdKind::RewardedInterstitial,
         &AdmobManager::ShowRewardedInterstitalAd},
    };
    for (const auto& [name, kind, show] : kinds) {
        SCOPED_TRACE(name);
        OpenEngine();
        AdmobManager& m = Build();
        Run(15);
        int rewards = 0, failures = 0;
        (m.*show)(
            0, [&] { ++rewards; }, [&] { ++failures; });
        Run(0.1);
        // Closed with no reward reported so far. The callback must therefore outlive the ad
        // object, which the reload has replaced by the time the report comes.
        ASSERT_TRUE(Sdk().Close());
        Run(0.1);
        ASSERT_EQ(Sdk().Recorder().LoadsSinceMark(kind), 2) << "reloaded, the shown ad is gone";
        ASSERT_TRUE(Sdk().Reward());
        Run(0.1);
        EXPECT_EQ(rewards, 1);
        Sdk().Reward();
        Run(0.1);
        EXPECT_EQ(rewards, 1) << "a repeated report";

        // Gives the reload time to finish, so the next show finds a ready unit and fails while
        // displaying, not for want of an ad.
        Run(2);
        Sdk().DisplayFailNext(kind);
        int laterRewards = 0, laterFailures = 0;
        (m.*show)(
            0, [&] { ++laterRewards; }, [&] { ++laterFailures; });
        Run(0.1);
        // This report belongs to the first show. If the adapter kept one callback per unit instead
        // of one per shown ad, it would pay the second caller here; laterRewards staying 0 rules
        // that out.
        Sdk().Reward();  // the ad that closed last, already paid
        Run(0.1);
        EXPECT_EQ(rewards, 1);
        EXPECT_EQ(laterRewards, 0);
        EXPECT_EQ(failures + laterFailures, 0) << "failure runs only for an unready unit";
    }
}

TEST_F(AdmobManagerTest, ClosedEarlyGrantsNothingAndAnUnreadyShowFailsAndLoads) {
    AdmobManager& m = Build();
    Run(15);
    int rewards = 0, failures = 0;
    m.ShowRewardedAd(
        0, [&] { ++rewards; }, [&] { ++failures; });
    Run(0.1);
    // No reward was reported before this close, so the reward callback must stay silent even
    // though the ad was shown and closed normally.
    Sdk().Close();
    Run(0.1);
    EXPECT_EQ(rewards, 0);
    // The reload is still on its way: the next show fails at once and asks for no second load.
    m.ShowRewardedAd(
        0, [&] { ++rewards; }, [&] { ++failures; });
    // No frame runs between the show and this check, so the failure callback has to be called from
    // inside the show.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rewards, 0);
}

// A failed load must clear the busy flag, or the unit would refuse requests from then on. Nothing
// here retries by itself within 3 s; the test asks for the second load.
TEST_F(AdmobManagerTest, AFailedLoadFreesTheUnitForTheNextRequest) {
    eng::LogCapture log;
    AdmobManager& m = Build([](AdmobManager& a) {
        a._ExtraErrorLogs = true;
        // With no interstitial unit the rewarded load isn't held back behind it: the failure is
        // already known at 3 s, a point at which the start-up test still has no rewarded ad.
        a._InterstitialAdUnit.clear();
        a._RewardedInterstitalAdUnit.clear();
    });
    // Armed before the first frame, so that it meets the start-up load.
    Sdk().FailNext(AdKind::Rewarded, {"NETWORK_ERROR", "offline"});
    Run(3);
    EXPECT_FALSE(m._rewardedAd[0]);
    EXPECT_FALSE(m.isLoadingRewardedAd[0]);
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : NETWORK_ERROR"));
    EXPECT_TRUE(log.Contains("Load error string: NETWORK_ERROR"));
    EXPECT_TRUE(log.Contains("Response info: "));
    // The first call takes the freed unit and sets its busy flag again; the second finds the flag
    // set and just logs. With the failed preload that makes 2 loads, not 3.
    m.RequestAndLoadRewardedAd(0);
    m.RequestAndLoadRewardedAd(0);
    EXPECT_TRUE(log.Contains("_RewardedAdUnit Already Loading"));
    EXPECT_EQ(Sdk().Recorder().LoadsSinceMark(AdKind::Rewarded), 2);
    Run(1.1);
    EXPECT_TRUE(m._rewardedAd[0]);
}

TEST_F(AdmobManagerTest, RewardedInterstitialWithoutUnitsCallsNeither) {
    eng::LogCapture log;
    AdmobManager& m = Build([](AdmobManager& a) { a._RewardedInterstitalAdUnit.clear(); });
    Run(1);
    // Both callbacks raise the same counter, so a single check for 0 covers reward and failure.
    // Callers can't count on hearing back when the list is empty, unlike with a unit that exists
    // but isn't ready.
    int calls = 0;
    m.ShowRewardedInterstitalAd(
        0, [&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("_RewardedInterstitalAdUnit is Null"));
}

// Low memory blocks loads and shows whether or not the SDK is started;
// StopShowingAdsOnLowEndDevices decides only about the start, giving 0 or 1 Initialize requests.
TEST_F(AdmobManagerTest, LowMemoryDevicesNeverLoadOrShow) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "SDK kept off" : "SDK started");
        OpenEngine();
        // Set before Build, so the adapter sees the small memory from its first moment.
        E().Get<eng::Device>().memoryMb = 900;
        eng::LogCapture log;
        AdmobManager& m = Build([stop](AdmobManager& a) {
            a.StopShowingAdsOnLowEndDevices = stop;
            a._AppOpenAdUnit = {{"open", ""}};
        });
        // Longer than the 15 s that the whole preload schedule needs on a normal device, so a
        // count of 0 means the loads were withheld and not merely late.
        Run(20);
        EXPECT_EQ(Sdk().Recorder().CountSinceMark(plat::adsim::RequestOp::Initialize,
                                                  AdKind::Interstitial),
                  stop ? 0 : 1);
        for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
                         AdKind::AppOpen})
            EXPECT_EQ(Sdk().Recorder().LoadsSinceMark(k), 0);
        int calls = 0;
        m.ShowRewardedAd(
            0, [&] { ++calls; }, [&] { ++calls; });
        m.ShowInterstitialAd(0);
        EXPECT_EQ(calls, 0) << "neither callback on a low-end device";
        EXPECT_TRUE(log.Contains("lowDeviceSpecs == true so returning"));
    }
}

// Each case shows and closes one interstitial, waits, and tries a second show. With a pause of 3 s
// the second is refused after 1 s and accepted after 3.2 s; with the pause switched off 1 s is
// enough.
TEST_F(AdmobManagerTest, InterstitialPauseAfterEachClose) {
    struct Case {
        bool useCoolDown;
        float coolDown;
        double waitAfterClose;
        bool shows;
    };
    // For a pause that is not a number, the rows at 0.2 s and 0.7 s bracket its end. Comparisons
    // with NaN are false, so a plain elapsed-time test could block the unit for good or not pause
    // at all.
    const Case cases[] = {
        {true, 3, 1, false},
        {true, 3, 3.2, true},
        {false, 3, 1, true},
        // A pause that is not a number is a short one that ends.
        {true, std::numeric_limits<float>::quiet_NaN(), 0.2, false},
        {true, std::numeric_limits<float>::quiet_NaN(), 0.7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coolDown) + " after " + std::to_string(c.waitAfterClose));
        OpenEngine();
        AdmobManager& m = Build([&](AdmobManager& a) {
            a.UseCoolDown = c.useCoolDown;
            a.CoolDownTime = c.coolDown;
            a._RewardedAdUnit.clear();
            a._RewardedInterstitalAdUnit.clear();
            // The reload must fit into the shortest wait, 0.2 s. With a slower one the second show
            // could fail for lack of an ad, and the case would say nothing about the pause.
            E().Get<plat::admob::MobileAds>().latency = 0.05;
        });
        Run(2);
        m.ShowInterstitialAd(0);
        Run(0.1);
        ASSERT_TRUE(Sdk().Close());
        Run(c.waitAfterClose);
        // Proves that an ad is ready, so an empty screen below can only come from the pause.
        ASSERT_TRUE(m._interstitialAd[0]) << "reloaded";
        m.ShowInterstitialAd(0);
        Run(0.1);
        EXPECT_EQ(Sdk().OnScreen().has_value(), c.shows);
    }
}

// "npa" is "0" only when consent is Obtained and tracking isn't denied; NotRequired still gives
// "1". "rdp" is present for the US alone, in either letter case, and copies "npa". Keywords go
// along only with "npa" of "0". The third row shows it together: Obtained and US but denied gives
// "1", "1" and no keywords.
TEST_F(AdmobManagerTest, RequestExtrasFollowConsentAndRegion) {
    struct Case {
        ConsentStatus status;
        const char* country;
        bool trackingDenied;
        const char* npa;
        bool rdp;
        bool keywords;
    };
    const Case cases[] = {
        {ConsentStatus::Obtained, "", false, "0", false, true},
        {ConsentStatus::Obtained, "us", false, "0", true, true},
        {ConsentStatus::Obtained, "US", true, "1", true, false},
        {ConsentStatus::NotRequired, "US", false, "1", true, false},
        {ConsentStatus::Required, "DE", false, "1", false, false},
        {ConsentStatus::Unknown, "", false, "1", false, false},
    };
    // The tracking holder's denial flag, as the adapter reads it: through the registry.
    const eng::FieldInfo* denied =
        eng::Registry::Global().Find("AttPermissionRequest")->FindField("AuthorizationDenied");
    ASSERT_TRUE(denied && denied->isStatic);
    AdmobManager& m = Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + (c.trackingDenied ? " denied" : ""));
        // The field is static, so there is no object to pass. It is written through the registry
        // because that is where the adapter reads it.
        denied->set(nullptr, 0, eng::Value(c.trackingDenied));
        Consent().SetStatus(c.status);
        // Written straight into the adapter. No frame runs inside this loop, so no lookup result
        // can arrive and overwrite it.
        m.userCountryCode = c.country;
        const plat::admob::AdRequest r = m.CreateAdRequest();
        ASSERT_TRUE(r.Extra("npa"));
        EXPECT_EQ(*r.Extra("npa"), c.npa);
        EXPECT_EQ(r.Extra("rdp") != nullptr, c.rdp);
        if (c.rdp) {
            EXPECT_EQ(*r.Extra("rdp"), c.npa);
        }
        EXPECT_EQ(r.keywords.size(), c.keywords ? 13u : 0u);
        if (c.keywords) {
            EXPECT_EQ(r.keywords.front(), "gaming");
        }
    }
    // A static value outlives the engine and would leak into later tests of the same process.
    denied->set(nullptr, 0, eng::Value(false));
}

// Every kind, the banner view and the app-open load sent before consent is known included.
TEST_F(AdmobManagerTest, ACachedUsCarriesRdpOnEveryRequestOfEveryKind) {
    // Stored before Build, because the adapter takes a cached country while starting; even the
    // earliest request then knows the region.
    Prefs().SetString("UserCountry", "US");
    Prefs().Flush();
    AdmobManager& m = Build([](AdmobManager& a) {
        a._AppOpenAdUnit = {{"open", ""}};
        a._BannerAdUnit.resize(1);
    });
    Run(20);
    m.Show_BannerAd(0);
    // The show serves to get a reload after consent is known. Null callbacks are allowed: the
    // caller simply isn't told.
    m.ShowRewardedAd(0, nullptr, nullptr);
    Run(0.1);
    ASSERT_TRUE(Sdk().Close());
    Run(2);
    int loads = 0;
    std::vector<std::string> npa;
    for (const plat::adsim::AdRequest& r : Sdk().Recorder().All()) {
        // A banner is recorded as LoadView and the other kinds as Load, so both count as ad
        // requests here.
        if (r.op != plat::adsim::RequestOp::Load && r.op != plat::adsim::RequestOp::LoadView)
            continue;
        ++loads;
        // The two defaults differ on purpose. If a request carried neither extra, the comparison
        // would be "absent" against an empty string and fail, where equal defaults would let it
        // pass.
        std::string flag, rdp = "absent";
        for (const auto& [k, v] : r.extras) {
            if (k == "npa") flag = v;
            if (k == "rdp") rdp = v;
        }
        SCOPED_TRACE(std::string(plat::adsim::RequestOpName(r.op)) + " " + r.unitId);
        EXPECT_EQ(rdp, flag);
        npa.push_back(flag);
    }
    // App open before the consent flow, the preloads, the banner and the rewarded reload.
    EXPECT_GE(loads, 6);
    EXPECT_EQ(npa.front(), "1") << "the app-open load goes out before consent is known";
    EXPECT_EQ(npa.back(), "0") << "once the form is accepted, requests are personalised";
}

TEST_F(AdmobManagerTest, RevenueReportsReachSolarEngineWithTheRowOfTheKind) {
    AdmobManager& m = Build([](AdmobManager& a) { a.Android_AppId = "ca-app-pub-1~2"; });
    // Revenue of a single impression. SolarEngine's row carries it per thousand: 0.0015 x 1000 =
    // 1.5.
    Sdk().revenue = 0.0015;
    Run(15);
    m.ShowInterstitialAd(0);
    Run(0.1);
    const auto& impressions = E().Get<plat::SolarEngine>().Impressions();
    // Other units are loaded by now too, but only the ad that was shown reports revenue, which
    // makes exactly one row.
    ASSERT_EQ(impressions.size(), 1u);
    const plat::SolarAdImpression& r = impressions.back();
    EXPECT_EQ(r.adNetworkPlatform, "ADMOB");
    EXPECT_EQ(r.mediationPlatform, "ADMOB NoN Mediation");
    EXPECT_EQ(r.adNetworkAppID, "ca-app-pub-1~2");
    EXPECT_EQ(r.adNetworkADID, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(r.adType, 2);
    EXPECT_DOUBLE_EQ(r.ecpm, 1.5) << "1,500 micros per impression";
    EXPECT_TRUE(r.rendered);
    ASSERT_EQ(r.customProperties.size(), 1u);
    // The property value is a variant; std::get throws if it holds anything but a string, so the
    // type is checked along with the text.
    EXPECT_EQ(std::get<std::string>(r.customProperties[0].second), "Interstitial");
}

// ---- App-open ads ----------------------------------------------------------------------

class AdmobAppOpenTest : public AdmobManagerTest {
  protected:
    // Startup and resume shows are switched separately, and the interstitial list is emptied. The
    // setup lambda copies both flags and has run by the time Build returns.
    AdmobManager& BuildAppOpen(bool atStart, bool atResume) {
        return Build([=](AdmobManager& a) {
            a._AppOpenAdUnit = {{"open", ""}};
            a.ShowAppOpenAtStartup = atStart;
            a.ShowAppOpenAtResume = atResume;
            a._InterstitialAdUnit.clear();
        });
    }
    // The screen may be empty, so the optional is tested before its kind is read.
    bool AppOpenOnScreen() { return Sdk().OnScreen() && Sdk().OnScreen()->kind == AdKind::AppOpen; }
};

// Goes through one start-up show and two returns to the app. The first return comes about 1.6 s
// after the close and is refused by the quiet period; the second comes more than 6 s after it and
// shows the ad.
TEST_F(AdmobAppOpenTest, ShownOnceAtStartUpAndOnResumeButNotInTheQuietPeriod) {
    eng::LogCapture log;
    AdmobManager& m = BuildAppOpen(true, true);
    Run(3);
    EXPECT_TRUE(AppOpenOnScreen()) << "the start-up show";
    EXPECT_TRUE(m.isShowingAppopen);
    Sdk().Close();
    Run(0.1);
    EXPECT_FALSE(m._appOpenAd[0]) << "a closed app-open ad leaves its slot";
    // Away and back within the quiet period: loaded in the background, not shown.
    E().SendAppPause(true);
    // Long enough for the background load to finish, so the refusal on return is due to the quiet
    // period and not to an empty slot.
    Run(1.5);
    E().SendAppPause(false);
    Run(0.1);
    EXPECT_FALSE(AppOpenOnScreen());
    EXPECT_TRUE(log.Contains("AppOpenAd _appOpenCooldownActive call debounced"));
    Run(5);
    // This absence is too short to matter for loading: the ad fetched during the first one is
    // still waiting in its slot.
    E().SendAppPause(true);
    Run(0.1);
    E().SendAppPause(false);
    Run(0.1);
    EXPECT_TRUE(AppOpenOnScreen()) << "after the quiet period, a return shows it";
    EXPECT_FALSE(m.ShowAppOpenAtStartup) << "the start-up show happens once";
}

TEST_F(AdmobAppOpenTest, ResumeSwitchedOffStillLoadsInTheBackground) {
    eng::LogCapture log;
    BuildAppOpen(false, false);
    Run(3);
    EXPECT_FALSE(AppOpenOnScreen());
    // Taken after the start-up load has finished. Going to the background asks for a load again,
    // but the waiting ad keeps the unit busy, so the count must not move.
    const int before = Sdk().Recorder().LoadsSinceMark(AdKind::AppOpen);
    E().SendAppPause(true);
    E().SendAppPause(false);
    Run(0.1);
    EXPECT_FALSE(AppOpenOnScreen());
    EXPECT_TRUE(log.Contains("ShowAppOpenAtResume is FALSE"));
    EXPECT_EQ(Sdk().Recorder().LoadsSinceMark(AdKind::AppOpen), before)
        << "the unit is still busy with its loaded ad";
}

TEST_F(AdmobAppOpenTest, AnAdOlderThanFourHoursIsReplacedNotShown) {
    eng::LogCapture log;
    AdmobManager& m = BuildAppOpen(false, true);
    Run(3);
    ASSERT_TRUE(m._appOpenAd[0]);
    // 4 * 3600 + 1 = 14,401 s, one second past the limit. Moving the SDK's clock ages the ad
    // without stepping hours of frames.
    Sdk().AdvanceClock(4 * 3600 + 1);
    // One call does three things before it returns: it drops the stale ad, logs why and asks for a
    // new one. It shows nothing itself, so the caller has to ask again once the load is done.
    m.ShowAppOpenAdIfAvailable(0);
    EXPECT_FALSE(m._appOpenAd[0]);
    EXPECT_TRUE(log.Contains("DateTime.Now > _expireTime"));
    EXPECT_EQ(Sdk().Recorder().LoadsSinceMark(AdKind::AppOpen), 2);
    Run(1.1);
    m.ShowAppOpenAdIfAvailable(0);
    Run(0.1);
    EXPECT_TRUE(AppOpenOnScreen()) << "the fresh one shows";
    // There is one unit, so 1 is the first index past the end; it is reported in the log and not
    // used to read the list.
    m.ShowAppOpenAdIfAvailable(1);
    EXPECT_TRUE(log.Contains("_AppOpenAdUnit index is out of range"));
}

// ---- Banners ----------------------------------------------------------------------------

TEST_F(AdmobManagerTest, BannersAroundFullScreenAds) {
    // With hideAll, both kinds of full-screen ad hide both banners. With topOnlyForAppOpen, an
    // interstitial hides neither and an app-open ad hides just the top one.
    struct Case {
        bool hideAll, topOnlyForAppOpen;
        bool interstitialHidesBottom;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(c.hideAll ? "hide all" : "top only for app open");
        OpenEngine();
        AdmobManager& m = Build([&](AdmobManager& a) {
            a._BannerAdUnit.resize(2);
            a._BannerAdUnit[0]._AdPosition = AdPosition::Top;
            a._BannerAdUnit[1]._AdPosition = AdPosition::Bottom;
            a.Advanced.HideAllBannersWhenFullScreenAdShown = c.hideAll;
            a.Advanced.OnlyHideTopBannersWhenAppOpenShown = c.topOnlyForAppOpen;
            a._AppOpenAdUnit = {{"open", ""}};
        });
        // The test passes the events on to the banner calls. In the second case HideActiveBanners
        // is thus called for the interstitial as well, yet both banners stay, so the adapter
        // itself applies the settings.
        m.FullScreenAd_Shown.AddListener([&] { m.HideActiveBanners(); });
        m.FullScreenAd_Closed.AddListener([&] { m.ShowActiveBanners(); });
        Run(0.1);
        m.Show_BannerAd(0);
        m.Show_BannerAd(1);
        Run(3);
        ASSERT_TRUE(m._bannerViews[0] && m._bannerViews[1]);
        ASSERT_TRUE(m._bannerViews[0]->Visible() && m._bannerViews[1]->Visible());
        m.ShowInterstitialAd(0);
        EXPECT_EQ(m._bannerViews[1]->Visible(), !c.interstitialHidesBottom);
        EXPECT_EQ(m._bannerViews[0]->Visible(), !c.hideAll);
        Sdk().Close();
        // Also outlasts the quiet period that the interstitial started; sooner, the app-open show
        // below would be refused and hide nothing.
        Run(5.5);
        EXPECT_TRUE(m._bannerViews[0]->Visible() && m._bannerViews[1]->Visible());
        m.ShowAppOpenAdIfAvailable(0);
        EXPECT_FALSE(m._bannerViews[0]->Visible()) << "a top banner under an app-open ad";
        EXPECT_EQ(m._bannerViews[1]->Visible(), !c.hideAll);
        Sdk().Close();
        Run(0.1);
        EXPECT_TRUE(m._bannerViews[0]->Visible() && m._bannerViews[1]->Visible());
    }
}

// The view exists as soon as Show_BannerAd returns, well before its ad arrives. A hide in between
// must be remembered, or the finished load would put the banner on screen against the game's wish.
TEST_F(AdmobManagerTest, ABannerHiddenWhileLoadingStaysHidden) {
    eng::LogCapture log;
    AdmobManager& m = Build([](AdmobManager& a) {
        a._BannerAdUnit.resize(1);
        a._BannerAdUnit[0].adSize = BannerAdSize::collapsible;
    });
    Run(0.1);
    m.Show_BannerAd(0);
    EXPECT_EQ(m._bannerViews[0]->Size().name, "Banner") << "collapsible asks for a standard one";
    m.Hide_BannerAd(0);
    Run(1.5);
    EXPECT_TRUE(m._bannerLoaded[0]);
    EXPECT_FALSE(m._bannerViews[0]->Visible());
    // The first call reveals the loaded banner without a new wait; the second finds it showing and
    // logs that instead of acting.
    m.Show_BannerAd(0);
    m.Show_BannerAd(0);
    EXPECT_TRUE(m._bannerViews[0]->Visible());
    EXPECT_TRUE(log.Contains("Already bannerShowing [0] because _bannerShowing[0]==true"));
}

// ---- Consent and region ------------------------------------------------------------------

TEST_F(AdmobManagerTest, CookiePanelPausesUntilAnsweredAndAsksAgainAfterNo) {
    // One launch of the game on the same preference file. The pointers it returns belong to the
    // engine it opened and die with the next launch, so all of them are replaced together each
    // time.
    const auto launch = [&] {
        OpenEngine();
        eng::SceneObject& panel = E().CreateObject("ConsentPanel");
        // Starts hidden, so a visible panel later proves that the adapter opened it.
        panel.SwitchOn(false);
        auto& yes = E().CreateObject("Yes", &panel).Add<eng::Button>();
        auto& no = E().CreateObject("No", &panel).Add<eng::Button>();
        AdmobManager& m = Build([](AdmobManager& a) { a._AskCookieConsent = true; });
        // Build makes a new facade, so the panel can't be linked earlier. No frame has run yet,
        // and the adapter first needs these fields after that.
        facade->_CookieConsent = {&panel, &yes, &no};
        Run(0.5);
        return std::make_tuple(&m, &panel, &yes, &no);
    };

    auto [m, panel, yes, no] = launch();
    EXPECT_TRUE(panel->IsOn());
    EXPECT_FLOAT_EQ(E().GetTime().timeScale, 0.f);
    EXPECT_EQ(
        Sdk().Recorder().CountSinceMark(plat::adsim::RequestOp::Initialize, AdKind::Interstitial),
        0)
        << "nothing starts before an answer";
    no->onClick.Invoke();
    EXPECT_FLOAT_EQ(E().GetTime().timeScale, 1.f);
    EXPECT_FALSE(panel->IsOn());
    // The default of -1 tells a stored "no" (0) from an answer that was never written.
    EXPECT_EQ(Prefs().GetInt("gad_has_consent_for_cookies", -1), 0);
    EXPECT_EQ(Sdk().ApplicationPreference("gad_has_consent_for_cookies"), 0);
    Run(2);
    EXPECT_TRUE(m->_isInitialized) << "a decline starts the ads all the same";

    std::tie(m, panel, yes, no) = launch();
    EXPECT_TRUE(panel->IsOn()) << "asked again after a decline";
    yes->onClick.Invoke();
    EXPECT_EQ(Sdk().ApplicationPreference("gad_has_consent_for_cookies"), 1);

    // The stored yes keeps the panel closed and the game running, but the SDK must still be given
    // the value in this launch.
    std::tie(m, panel, yes, no) = launch();
    EXPECT_FALSE(panel->IsOn()) << "never again after a yes";
    EXPECT_FLOAT_EQ(E().GetTime().timeScale, 1.f);
    EXPECT_EQ(Sdk().ApplicationPreference("gad_has_consent_for_cookies"), 1);
    Run(2);
    EXPECT_TRUE(m->_isInitialized);
}

// Consent problems are logged and the start goes on. Both steps are broken in turn: the
// information update and the form.
TEST_F(AdmobManagerTest, ConsentErrorsStillStartTheSdk) {
    for (const bool updateFails : {true, false}) {
        SCOPED_TRACE(updateFails ? "update" : "form");
        OpenEngine();
        eng::LogCapture log;
        // With Required a form has to be shown, so the form failure has a place to happen.
        Consent().SetStatus(ConsentStatus::Required);
        if (updateFails) {
            Consent().FailNextUpdate("offline");
        } else {
            Consent().FailNextForm("no form");
        }
        AdmobManager& m = Build();
        Run(2);
        EXPECT_TRUE(m._isInitialized);
        // The match is on exact text, and the form message has two spaces after its colon.
        EXPECT_TRUE(log.Contains(updateFails ? "Consent information update failed: offline"
                                             : "Consent form handling failed:  no form"));
    }
}

// The first half skips the refresh because ads may already be requested. In the second, the
// consent SDK never answers; the start waits for that answer, and 5 s pass without the adapter
// giving up on it.
TEST_F(AdmobManagerTest, ConsentAlreadyGivenSkipsTheRefreshAndASilentSdkBlocksTheStart) {
    Consent().SetCanRequestAds(true);
    AdmobManager& m = Build();
    Run(1);
    EXPECT_EQ(Consent().Updates(), 0);
    EXPECT_EQ(Consent().FormsShown(), 0);
    EXPECT_TRUE(m._isInitialized);

    OpenEngine();
    Consent().SetSilent();
    AdmobManager& silent = Build();
    Run(5);
    EXPECT_FALSE(silent._isInitialized);
}

TEST_F(AdmobManagerTest, RegionLookupStoresOnlyATwoLetterCode) {
    struct Case {
        const char* reply;
        int status;
        const char* stored;  // nullptr: nothing stored
    };
    // " de\n" is trimmed and put in capitals before it is judged. "D1" has the right length but
    // holds a digit, and the last three rows have a perfect body that the status alone rules out.
    const Case cases[] = {
        {" de\n", 200, "DE"},
        {"<html><body>Log in to the Wi-Fi</body></html>", 200, nullptr},
        {"", 200, nullptr},
        {"error", 200, nullptr},
        {"D1", 200, nullptr},
        {"US", 500, nullptr},
        // A redirect is not followed, and its body is no country.
        {"US", 302, nullptr},
        {"GB", 301, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Otherwise the "DE" stored by the first row would be taken from the cache in the next,
        // and its lookup would never run.
        std::filesystem::remove(dir / "prefs.sqlite");
        OpenEngine();
        auto& geo = E().Get<plat::consent::GeolocationServer>();
        geo.Reply(c.reply);
        geo.Status(c.status);
        eng::LogCapture log;
        AdmobManager& m = Build();
        // At most 600 frames, or 10 s of game time, ending as soon as the check is done. The 1 ms
        // sleep gives the service real time to answer, which the back-to-back frames of Run would
        // not.
        for (int i = 0; i < 600 && !m.isCountryChecked; ++i) {
            E().Step(kStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(m.isCountryChecked);
        if (c.stored) {
            EXPECT_EQ(m.userCountryCode, c.stored);
            EXPECT_EQ(Prefs().GetString("UserCountry"), c.stored);
            EXPECT_TRUE(log.Contains(std::string("[Region Check] Detected country: ") + c.stored));
        } else {
            EXPECT_EQ(m.userCountryCode, "");
            // An empty country in memory isn't enough: a stored blank would count as a cached
            // answer, so the key itself must be missing.
            EXPECT_FALSE(Prefs().HasKey("UserCountry"));
            EXPECT_TRUE(log.Contains("[Region Check] Failed to detect country"));
        }
    }
}

// The first half checks the limit from both sides, at 9.5 s and at 10.1 s, against a reply delayed
// well beyond it. The second relaunches with a stored country and expects no request at all.
TEST_F(AdmobManagerTest, RegionLookupGivesUpAfterTenSecondsAndTheCacheIsNeverAskedAgain) {
    auto& geo = E().Get<plat::consent::GeolocationServer>();
    geo.Reply("FR");
    geo.Delay(30);
    AdmobManager& slow = Build();
    Run(9.5);
    EXPECT_FALSE(slow.isCountryChecked);
    Run(0.6);
    EXPECT_TRUE(slow.isCountryChecked);
    EXPECT_FALSE(Prefs().HasKey("UserCountry"));

    // The timed-out lookup stored nothing, so the country is written by hand before the relaunch.
    Prefs().SetString("UserCountry", "US");
    OpenEngine();
    eng::LogCapture log;
    AdmobManager& cached = Build();
    EXPECT_TRUE(cached.isCountryChecked) << "at once, from the cache";
    EXPECT_EQ(E().Get<plat::consent::GeolocationServer>().Requests(), 0);
    EXPECT_TRUE(log.Contains("[Region Check] Loaded cached country: US"));
    Run(1);
    // The cached country also steers the consent refresh: US selects the regulated-state geography
    // in its debug settings.
    ASSERT_TRUE(Consent().LastParameters());
    EXPECT_EQ(Consent().LastParameters()->debugSettings.geography,
              plat::consent::DebugGeography::RegulatedUSState);
    Run(6);
    // The consent form was accepted: personalised, and "rdp" goes with "npa" on every request.
    int requests = 0;
    for (const auto& r : Sdk().Recorder().All()) {
        if (r.op != plat::adsim::RequestOp::Load) continue;
        ++requests;
        // The "?" defaults make a missing extra fail the checks below instead of passing unseen.
        std::string npa = "?", rdp = "?";
        for (const auto& [k, v] : r.extras) {
            if (k == "npa") npa = v;
            if (k == "rdp") rdp = v;
        }
        EXPECT_EQ(npa, "0");
        EXPECT_EQ(rdp, "0");
    }
    // 7 s after the start, the interstitial and rewarded preloads have gone out, so the loop above
    // can't pass by checking nothing.
    EXPECT_GE(requests, 2);
}

}  // namespace
}  // namespace game

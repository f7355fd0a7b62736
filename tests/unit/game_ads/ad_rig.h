#pragma once
// A small ad layer built in code: the facade with its overlay objects and the MAX adapter
// over the simulated MAX SDK, in a scene of its own. Units: interstitial "i0", rewarded "r0",
// app open "a0", banners "b0" (banner), "b1" (adaptive), "m2" (medium rectangle). With
// `withAdmob` the AdMob adapter joins (interstitial "inter", rewarded "rewarded", rewarded
// interstitial "ri"); its consent flow makes it ready some 15 s in.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "game/ads/max_mediation.h"
#include "platform/admob/mobile_ads.h"
#include "platform/consent/geolocation.h"
#include "platform/consent/geolocation_server.h"
#include "platform/max/max_sdk.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_engine.h"

namespace game {

class AdRig {
  public:
    explicit AdRig(float step = 1.f / 60, bool withAdmob = false) : dir_("ad-rig"), step_(step) {
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes" / "One.json") << R"({"objects": []})";
        engine.SetAssetRoot(dir_.Path());
        engine.SetBuildList({"One"});
        engine.LoadSceneNow("One");
        sdk = &engine.Get<plat::MaxSdk>();

        eng::SceneObject& maxObject = engine.CreateObject("MaxMediation");
        maxObject.SwitchOn(false);
        max = &maxObject.Add<MaxMediation>();
        max->_InterstitialAdUnit = {{"i0", ""}};
        max->_RewardedAdUnit = {{" r0 ", ""}};  // trimmed
        max->_AppOpenAdUnit = {{"a0", ""}};
        using Size = MaxMediation::BannerSize;
        max->_BannerAdUnit = {
            {"b0", "", MaxMediation::_bannerPosition::BottomCenter, Size::Banner},
            {"b1", "", MaxMediation::_bannerPosition::TopCenter, Size::Adaptive},
            {"m2", "", MaxMediation::_bannerPosition::Centered, Size::MediumRectangle}};

        eng::SceneObject& adsObject = engine.CreateObject("Ads");
        adsObject.SwitchOn(false);
        ads = &adsObject.Add<AdsController>();
        ads->TestMode = false;
        ads->DebugMode = true;
        ads->adPriority = {static_cast<int>(AdNetwork::Max), static_cast<int>(AdNetwork::AdMob)};
        ads->_maxMediation = max;
        max->adsController = ads;
        auto& o = ads->_LoadingAdStuff;
        o._Timer_Panel = &engine.CreateObject("Timer_Panel", &adsObject);
        o._FullScreenBackGround = &engine.CreateObject("Background", &adsObject);
        o.LoadingType_Integer = &engine.CreateObject("Integer", o._Timer_Panel.Get());
        o.LoadingType_Bar = &engine.CreateObject("Bar", o._Timer_Panel.Get());
        o._CountdownDisplay =
            &engine.CreateObject("Countdown", o.LoadingType_Integer.Get()).Add<eng::TextLabel>();
        o.Loading_Bar =
            &engine.CreateObject("Loading_Bar", o.LoadingType_Bar.Get()).Add<eng::Slider>();
        o.BlackBackgroundImageForBanners = &engine.CreateObject("Black", &adsObject);
        o.BlackBackgroundImageForBanners->SwitchOn(false);
        if (withAdmob) {
            engine.Install(eng::Prefs::Open(dir_ / "prefs.sqlite"));
            // The region lookup stays on this machine and fails.
            auto& geo = engine.Install<plat::consent::GeolocationServer>();
            geo.Fail();
            engine.Get<plat::consent::Geolocation>().Override(geo.Host());
            admobSdk = &engine.Get<plat::admob::MobileAds>();
            eng::SceneObject& admobObject = engine.CreateObject("AdmobManager");
            admobObject.SwitchOn(false);
            admob = &admobObject.Add<AdmobManager>();
            admob->adsController = ads;
            admob->_InterstitialAdUnit = {{"inter", ""}};
            admob->_RewardedAdUnit = {{"rewarded", ""}};
            admob->_RewardedInterstitalAdUnit = {{"ri", ""}};
            ads->_admobManager = admob;
            adsObject.SwitchOn(true);
            admobObject.SwitchOn(true);
        } else {
            adsObject.SwitchOn(true);
        }
        maxObject.SwitchOn(true);
    }
    ~AdRig() = default;
    AdRig(const AdRig&) = delete;
    AdRig& operator=(const AdRig&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(step_);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / step_ + 0.5)); }
    // Start-up (0.5 s) and the first loads (1 s) done.
    void Start() { Seconds(1.7); }
    // The menu's way of putting banners up once they have loaded.
    void ShowBanners(std::initializer_list<int> units) {
        ads->HideAllBanners_Max();
        for (int i : units) ads->ShowBannerAd_Max(i);
    }

    test_support::PhoneEngine engine;
    plat::MaxSdk* sdk = nullptr;
    MaxMediation* max = nullptr;
    AdsController* ads = nullptr;
    plat::admob::MobileAds* admobSdk = nullptr;
    AdmobManager* admob = nullptr;

  private:
    test_support::ScratchDir dir_;
    float step_;
};

}  // namespace game

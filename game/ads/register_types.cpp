// The component types of this module, with their scene-editor fields and bound operations.
#include "game/ads/register_types.h"
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/singleton.h"
#include "engine/core/reflect/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_test_panel_toggle.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "game/ads/max_mediation.h"
#include "game/ads/testingads.h"

namespace game {

namespace {

// One member of every record of a unit list, addressed as a list field: the scene writes
// "_InterstitialAdUnit": ["ca-app-pub-…", …] for the Android ids (the ones Android reads) and
// "_InterstitialAdUnit.IOS" for the iOS ones. Enums are stored as their numbers.
template <class C, class Record, class M>
eng::FieldInfo RecordListField(std::string name, std::vector<Record> C::*list, M Record::*member) {
    // One field descriptor covers a single member across the whole list, so several descriptors
    // share one vector: "_BannerAdUnit" and "_BannerAdUnit.IOS" both read and resize the same
    // records. The descriptor holds only pointers to members, never a component, so one copy
    // serves every instance of C that is handed to its functions.
    eng::FieldInfo f;
    f.name = std::move(name);
    f.list = true;
    // The choice is made at compile time. A std::string member travels as text; any other member
    // type must convert to int and back through static_cast, which suits the enums registered
    // below.
    constexpr bool kText = std::is_same_v<M, std::string>;
    f.kind = kText ? eng::FieldKind::String : eng::FieldKind::Int;
    // The lambdas capture the member pointers by value because they are stored in f and run long
    // after this function has returned. The downcast to C is unchecked, so the descriptor may only
    // be used with components of the type it was registered for.
    f.length = [list](const eng::Component* c) { return (static_cast<const C*>(c)->*list).size(); };
    // Resizing works on whole records. Growing appends records with their default member values;
    // shrinking drops the tail for every field over the same list. With three banner records,
    // resizing "_BannerAdUnit.IOS" to 2 also discards the third record's ANDROID id and position.
    f.resize = [list](eng::Component* c, std::size_t n) { (static_cast<C*>(c)->*list).resize(n); };
    // The return type is spelled out because the empty result, the text and the number have
    // different types and could not be deduced together. An index past the end gives a
    // default-constructed Value, which keeps the unchecked v[i] below within the list.
    f.get = [list, member](const eng::Component* c, std::size_t i) -> eng::Value {
        const auto& v = static_cast<const C*>(c)->*list;
        if (i >= v.size()) return {};
        if constexpr (kText) {
            return v[i].*member;
        } else {
            // The scoped enums do not convert to int by themselves, hence the cast: BottomCenter
            // reads back as 7.
            return static_cast<int>(v[i].*member);
        }
    };
    // Writing never grows the list. An index past the end or a value of the wrong type returns
    // false and leaves the record as it was, so a loader has to call resize before it sets the
    // elements.
    f.set = [list, member](eng::Component* c, std::size_t i, const eng::Value& value) {
        auto& v = static_cast<C*>(c)->*list;
        if (i >= v.size()) return false;
        if constexpr (kText) {
            const auto* text = std::get_if<std::string>(&value);
            if (!text) return false;
            v[i].*member = *text;
        } else {
            // Only a Value that holds exactly an int is accepted; get_if does not convert from
            // bool, float or text.
            const auto* n = std::get_if<int>(&value);
            if (!n) return false;
            // The number goes into the enum unchanged, so 8 stored for a MaxMediation AdPosition
            // becomes BottomRight. Stored scenes therefore depend on the enumerators' numeric
            // values, and renumbering an enum changes what existing scenes mean.
            v[i].*member = static_cast<M>(*n);
        }
        return true;
    };
    return f;
}

// A member of one of the facade's settings records, addressed by the member's own name
// ("ShowWhenLoaded", "_Timer_Panel", "panel", ...).
template <class C, class Record, class M>
eng::FieldInfo RecordField(std::string name, Record C::*record, M Record::*member) {
    // The single-record counterpart of RecordListField: the record is a direct member of the
    // component, so there is no length or resize, and the accessors ignore their index argument.
    eng::FieldInfo f;
    f.name = std::move(name);
    // The member's type decides which pair of accessors is filled in. Scalars get get and set with
    // a Value; everything else is treated as an engine reference and gets getObject and setObject.
    // The other pair stays unset, so callers have to look at kind before they pick one.
    if constexpr (eng::detail::Scalar<M>) {
        f.kind = eng::detail::ScalarTraits<M>::kKind;
        f.get = [record, member](const eng::Component* c, std::size_t) {
            // The operators ->* and .* have equal precedence and group from the left, so this
            // first selects the record in the component and then the member in that record.
            return eng::Value(static_cast<const C*>(c)->*record.*member);
        };
        f.set = [record, member](eng::Component* c, std::size_t, const eng::Value& v) {
            // The member itself is passed as the destination, and the conversion's result is
            // returned to the caller unchanged.
            return eng::detail::FromValue(v, static_cast<C*>(c)->*record.*member);
        };
    } else {
        using T = typename eng::detail::RefTraits<M>::Target;
        // A reference to a scene object is fully described by its kind. A reference to a component
        // also needs the component type, kept in refType, because FieldKind::Component alone does
        // not say which class the target must be.
        if constexpr (std::is_same_v<T, eng::SceneObject>) {
            f.kind = eng::FieldKind::Object;
        } else {
            f.kind = eng::FieldKind::Component;
            f.refType = typeid(T);
        }
        f.getObject = [record, member](const eng::Component* c, std::size_t) {
            return eng::detail::RefObject(static_cast<const C*>(c)->*record.*member);
        };
        // Assignment takes a scene object even when the field refers to a component; AssignRef
        // works from the type of the reference it is given, and its result is passed on.
        f.setObject = [record, member](eng::Component* c, std::size_t, eng::SceneObject* o) {
            return eng::detail::AssignRef(static_cast<C*>(c)->*record.*member, o);
        };
    }
    return f;
}

// Needs an alias C for the component class at the place of use. The member token becomes the field
// name and the record token goes into f.record, so (r, InternetCheck, panel) yields a field named
// "panel" with record "InternetCheck". Renaming either one in C++ also renames it for stored
// scenes. As the name has no prefix, members of different records in one component must not share
// a name with each other or with a plain field.
#define BUS_RECORD_FIELD(r, rec, member)                                             \
    (r).AddField([] {                                                                \
        eng::FieldInfo f = RecordField(#member, &C::rec, &decltype(C::rec)::member); \
        f.record = #rec;                                                             \
        return f;                                                                    \
    }())

// The Describe overloads are told apart by their TypeBuilder argument, one for each component type
// registered at the end.
void Describe([[maybe_unused]] eng::TypeBuilder<AdsController>& r) {
    using C = AdsController;
    BUS_FIELD(r, TestMode);
    BUS_FIELD(r, DebugMode);
    BUS_FIELD(r, CheckInternetConnectivity);
    BUS_RECORD_FIELD(r, InternetCheck, repeatCheck);
    BUS_RECORD_FIELD(r, InternetCheck, intervalMinutes);
    BUS_RECORD_FIELD(r, InternetCheck, panel);
    BUS_FIELD(r, _appOpenCooldownActive);
    BUS_FIELD(r, _admobManager);
    BUS_FIELD(r, _maxMediation);
    BUS_FIELD(r, adPriority);
    // These members sit beside the component's own fields under their bare names. ShowLoadingBar
    // here and ShowLoadingBar_Defualt further down stay distinct only through the suffix.
    BUS_RECORD_FIELD(r, _LoadingAdStuff, ShowLoadingBar);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, ShowWhenLoaded);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, ShowBackground);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, PauseTimeScale);
    // The spelling is part of the registered name, as the macro turns the token into a string.
    // Correcting it in C++ alone would leave scenes that store the present spelling without a
    // matching field.
    BUS_RECORD_FIELD(r, _LoadingAdStuff, PauseAudioListerner);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, _CountdownTime);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, _Timer_Panel);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, _FullScreenBackGround);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, _CountdownDisplay);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, LoadingType_Integer);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, LoadingType_Bar);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, Loading_Bar);
    BUS_RECORD_FIELD(r, _LoadingAdStuff, BlackBackgroundImageForBanners);
    // Registered without the macro: the record's name is written into the field name as a dotted
    // path and f.record keeps its default. A lookup must use "_CookieConsent.consentPanel", not
    // "consentPanel".
    r.AddField(RecordField("_CookieConsent.consentPanel", &C::_CookieConsent,
                           &_cookieConsent::consentPanel));
    r.AddField(
        RecordField("_CookieConsent.yesButton", &C::_CookieConsent, &_cookieConsent::yesButton));
    r.AddField(
        RecordField("_CookieConsent.noButton", &C::_CookieConsent, &_cookieConsent::noButton));
    BUS_FIELD(r, ShowLoadingBar_Defualt);
    BUS_FIELD(r, ShowWhenLoaded_Defualt);
    BUS_FIELD(r, ShowBackground_Defualt);
    BUS_FIELD(r, PauseTimeScale_Defualt);
    BUS_FIELD(r, PuaseAudioListerner_Defualt);
    BUS_FIELD(r, OnShowInterstitialAd);
    BUS_FIELD(r, OnShowRewardedAd);
    BUS_FIELD(r, OnShowRewardedInterstitialAd);
    BUS_FIELD(r, OnShowAppOpen);
    // Bindable operations: those without callbacks.
    BUS_METHOD(r, HideAllBanners_Max);
    BUS_METHOD(r, ShowBannerAd_Max);
    BUS_METHOD(r, HideBannerAd_Max);
    BUS_METHOD(r, ShowInterstitialAd_Loading_All);
    BUS_METHOD(r, ShowInterstitialAd_All);
    // The suffix is _ALL in capitals, unlike _All on the operations around it, and C++ names are
    // case-sensitive.
    BUS_METHOD(r, HideAllBanners_ALL);
    BUS_METHOD(r, HideActiveBanners_All);
    BUS_METHOD(r, ShowActiveBanners_All);
    BUS_METHOD(r, ShowBannerAd_Admob);
    BUS_METHOD(r, HideBannerAd_Admob);
    BUS_METHOD(r, DestroyBannerAd_Admob);
    BUS_METHOD(r, HideAllBanners_Admob);
    BUS_METHOD(r, ShowInterstitialAd_Admob);
    BUS_METHOD(r, ShowInterstitialAd_Loading_Admob);
    BUS_METHOD(r, ShowInterstitialAd_Max);
    BUS_METHOD(r, ShowInterstitialAd_Loading_Max);
    BUS_METHOD(r, ShowDebugger_Max);
    BUS_METHOD(r, DestroyBanner_Max);
    BUS_METHOD(r, ShowBannerAd_Spare);
    BUS_METHOD(r, HideBannerAd_Spare);
    BUS_METHOD(r, DestroyBannerAd_Spare);
    BUS_METHOD(r, HideAllBanners_Spare);
    BUS_METHOD(r, ShowInterstitialAd_Spare);
    BUS_METHOD(r, ShowInterstitialAd_Loading_Spare);
    BUS_METHOD(r, Test_ShowReward_Admob);
    BUS_METHOD(r, Test_ShowRewardLoading_Admob);
    BUS_METHOD(r, Test_ShowRewardInter_Admob);
    BUS_METHOD(r, Test_ShowRewardInterLoading_Admob);
    BUS_METHOD(r, Test_ShowReward_Max);
    BUS_METHOD(r, Test_ShowRewardedAd_Loading_Max);
    BUS_METHOD(r, Test_ShowReward_All);
    BUS_METHOD(r, Test_ShowRewardedAd_Loading_All);
    BUS_METHOD(r, SetDefaultLoadingValues);
    BUS_METHOD(r, LoadingType);
    BUS_METHOD(r, Check);
    BUS_METHOD(r, scenechange);
    BUS_METHOD(r, PrintStatus);
    BUS_METHOD(r, ShowInterstitialAd_Loading_All_Custom);
    BUS_METHOD(r, ShowInterstitialAd_Loading_Admob_Custom);
    BUS_METHOD(r, ShowInterstitialAd_Loading_Max_Custom);
    BUS_METHOD(r, ShowInterstitialAd_Loading_Spare_Custom);
    BUS_METHOD(r, Test_Reward);
    BUS_METHOD(r, Test_Reward_Max);
    BUS_METHOD(r, Test_Reward_All);
    // The rewarded operations, with their reward and failure callbacks (a failure callback
    // left out is absent, as the one-callback overloads have it).
    using Cb = AdsController::Callback;
    // The function is overloaded, so its bare address would be ambiguous; each cast picks one
    // signature. Both are registered under the same name and differ only in the number of
    // arguments: an index with one callback, or an index with two.
    r.Method("ShowRewardedAd_All", static_cast<void (C::*)(int, Cb)>(&C::ShowRewardedAd_All));
    r.Method("ShowRewardedAd_All", static_cast<void (C::*)(int, Cb, Cb)>(&C::ShowRewardedAd_All));
    BUS_METHOD(r, ShowRewardedAd_Loading_All);
    BUS_METHOD(r, ShowRewardedAd_Loading_All_Custom);
    BUS_METHOD(r, ShowRewardedAd_Admob);
    BUS_METHOD(r, ShowRewardedAd_Loading_Admob);
    BUS_METHOD(r, ShowRewardedAd_Loading_Admob_Custom);
    BUS_METHOD(r, ShowRewardedInterstitialAd_Admob);
    BUS_METHOD(r, ShowRewardedInterstitialAd_Loading_Admob);
    BUS_METHOD(r, ShowRewardedInterstitialAd_Loading_Admob_Custom);
    BUS_METHOD(r, ShowRewardedAd_Max);
    BUS_METHOD(r, ShowRewardedAd_Loading_Max);
    BUS_METHOD(r, ShowRewardedAd_Loading_Max_Custom);
    BUS_METHOD(r, ShowRewardedAd_Spare);
    BUS_METHOD(r, ShowRewardedAd_Loading_Spare);
    BUS_METHOD(r, ShowRewardedAd_Loading_Spare_Custom);
    BUS_METHOD(r, ShowRewarded_Admob);
    BUS_METHOD(r, ShowRewarded_Loading_Admob);
    BUS_METHOD(r, ShowRewarded_Loading_Admob_Custom);
    BUS_METHOD(r, ShowRewardedInterstitial_Admob);
    BUS_METHOD(r, ShowRewardedInterstitial_Loading_Admob);
    BUS_METHOD(r, ShowRewardedInterstitial_Loading_Admob_Custom);
    BUS_METHOD(r, ShowRewarded_Max);
    BUS_METHOD(r, ShowRewarded_Loading_Max);
    BUS_METHOD(r, ShowRewarded_Loading_Max_Custom);
    // The inner operations the public ones forward to, callable as well.
    BUS_METHOD(r, ShowBanner_Admob);
    BUS_METHOD(r, HideBanner_Admob);
    BUS_METHOD(r, DestroyBanner_Admob);
    BUS_METHOD(r, ShowInterstitial_Admob);
    BUS_METHOD(r, ShowInterstitial_Loading_Admob);
    BUS_METHOD(r, ShowInterstitial_Loading_Admob_Custom);
    BUS_METHOD(r, ShowBanner_Max);
    BUS_METHOD(r, HideBanner_Max);
    BUS_METHOD(r, ShowInterstitial_Max);
    BUS_METHOD(r, ShowInterstitial_Loading_Max);
}

void Describe([[maybe_unused]] eng::TypeBuilder<MaxMediation>& r) {
    using C = MaxMediation;
    using Banner = MaxMediation::_bannerAd;
    // Run-time state is registered along with the settings, including the per-unit lists of ready,
    // showing and attempt values. The stored callbacks _reward and _failed, the cool-down routine
    // handle and the private members are left out.
    BUS_FIELD(r, adsController);
    BUS_FIELD(r, _isInitialized);
    BUS_FIELD(r, OnMaxInitialized);
    BUS_FIELD(r, _TestMode);
    BUS_FIELD(r, FullScreenAd_Shown);
    BUS_FIELD(r, FullScreenAd_Closed);
    BUS_FIELD(r, StopShowingAdsOnLowEndDevices);
    BUS_FIELD(r, minRamSize_GB);
    BUS_FIELD(r, deviceRam);
    BUS_FIELD(r, lowRam);
    BUS_FIELD(r, _bannerLoaded);
    BUS_FIELD(r, _bannerShowing);
    BUS_FIELD(r, _bannerShowingForAllADs);
    // A plain list of strings is registered whole. _BannerAdUnit below is a list of records, so it
    // needs one field for each member that is to be reachable.
    BUS_FIELD(r, _BannerAdId);
    // This and the next three fields view one vector. Growing it from 0 to 2 through any of them
    // creates two complete records: "_BannerAdUnit.AdPosition" at index 1 then reads 1 (TopCenter)
    // and "_BannerAdUnit.bannerSize" reads 0 (Banner) until they are set. The record's
    // _banner_position is not registered.
    r.AddField(RecordListField("_BannerAdUnit", &C::_BannerAdUnit, &Banner::ANDROID));
    r.AddField(RecordListField("_BannerAdUnit.IOS", &C::_BannerAdUnit, &Banner::IOS));
    r.AddField(RecordListField("_BannerAdUnit.AdPosition", &C::_BannerAdUnit, &Banner::AdPosition));
    r.AddField(RecordListField("_BannerAdUnit.bannerSize", &C::_BannerAdUnit, &Banner::bannerSize));
    BUS_FIELD(r, InterstitialAdUnitId);
    BUS_FIELD(r, UseCoolDown);
    BUS_FIELD(r, CoolDownTime);
    BUS_FIELD(r, CoolDownTime_Temp);
    // _InterstitialAd, _RewardedAd and _AppOpenAd have the same members but are separate types.
    // The template deduces Record from both pointers, so pairing a list with another format's
    // member does not compile.
    r.AddField(RecordListField("_InterstitialAdUnit", &C::_InterstitialAdUnit,
                               &C::_InterstitialAd::ANDROID));
    r.AddField(RecordListField("_InterstitialAdUnit.IOS", &C::_InterstitialAdUnit,
                               &C::_InterstitialAd::IOS));
    BUS_FIELD(r, isShowingInterstitial);
    BUS_FIELD(r, isInterstitialAdReady);
    BUS_FIELD(r, interstitialAdAttempt);
    BUS_FIELD(r, RewardedAdUnitId);
    r.AddField(RecordListField("_RewardedAdUnit", &C::_RewardedAdUnit, &C::_RewardedAd::ANDROID));
    r.AddField(RecordListField("_RewardedAdUnit.IOS", &C::_RewardedAdUnit, &C::_RewardedAd::IOS));
    BUS_FIELD(r, rewardedAdAttempt);
    BUS_FIELD(r, isShowingRewarded);
    BUS_FIELD(r, isRewardedAdReady);
    BUS_FIELD(r, isShowingAppOpen);
    BUS_FIELD(r, ShowAppOpenAtStartup);
    BUS_FIELD(r, ShowAppOpenAtResume);
    BUS_FIELD(r, _appOpenCooldownDuration);
    BUS_FIELD(r, ShowInterstitialInsteadOfAppOpen);
    // The record token is the name of the data member, interstitialOptions, not of its type
    // ShowInterstitialOptions; the macro finds the type through decltype.
    BUS_RECORD_FIELD(r, interstitialOptions, ShowInterstitialInStart);
    BUS_RECORD_FIELD(r, interstitialOptions, ShowAtBackgroundForeground);
    BUS_FIELD(r, isLoadingAppopenAd);
    BUS_FIELD(r, isAppOpenAdReady);
    BUS_FIELD(r, AppOpenAdUnitId);
    r.AddField(RecordListField("_AppOpenAdUnit", &C::_AppOpenAdUnit, &C::_AppOpenAd::ANDROID));
    r.AddField(RecordListField("_AppOpenAdUnit.IOS", &C::_AppOpenAdUnit, &C::_AppOpenAd::IOS));
    BUS_FIELD(r, AppOpenAdAttempt);
    BUS_FIELD(r, rewardGiven);
    BUS_FIELD(r, paused);
    BUS_FIELD(r, BannerEventAssigned);
    BUS_FIELD(r, MrecEventAssigned);
    // Only operations meant to be called by name are bound. The Initialize and Retry steps,
    // Hide_BannerAdForADs, CanShowBanner and the readiness queries stay reachable from C++ only.
    BUS_METHOD(r, LoadInterstitial);
    BUS_METHOD(r, ShowInterstitialAd);
    BUS_METHOD(r, LoadRewardedAd);
    BUS_METHOD(r, LoadAppOpen);
    BUS_METHOD(r, ShowAppOpenAdIfAvailable);
    // There is one form here, taking the unit index and both callbacks, so no cast is needed as
    // for the facade's overloaded ShowRewardedAd_All.
    BUS_METHOD(r, ShowRewardedAd);
    BUS_METHOD(r, StartAppOpenCooldown);
    BUS_METHOD(r, Load_BannerAd);
    BUS_METHOD(r, Show_BannerAd);
    BUS_METHOD(r, Hide_BannerAd);
    BUS_METHOD(r, Destroy_BannerAd);
    BUS_METHOD(r, HideActiveBanners);
    BUS_METHOD(r, ShowActiveBanners);
    BUS_METHOD(r, ShowDebugMediation);
    BUS_METHOD(r, Test_ShowRewardedAd);
    BUS_METHOD(r, REWARD);
    BUS_METHOD(r, FAILED);
}

#undef BUS_RECORD_FIELD

// A switch of the adapter's banner options record, addressed as "Advanced.<switch>".
eng::FieldInfo AdvancedField(std::string name, bool advanced::*option) {
    // A narrower form of RecordField, tied to AdmobManager and its Advanced member: the kind is
    // always Bool and the index argument is ignored. The caller supplies the full dotted name.
    eng::FieldInfo f;
    f.name = std::move(name);
    f.kind = eng::FieldKind::Bool;
    f.get = [option](const eng::Component* c, std::size_t) {
        return eng::Value(static_cast<const AdmobManager*>(c)->Advanced.*option);
    };
    f.set = [option](eng::Component* c, std::size_t, const eng::Value& v) {
        // The value must hold a bool. An int 1 is refused with false, and the switch keeps its
        // former state.
        const auto* b = std::get_if<bool>(&v);
        if (!b) return false;
        static_cast<AdmobManager*>(c)->Advanced.*option = *b;
        return true;
    };
    return f;
}

void Describe([[maybe_unused]] eng::TypeBuilder<AdmobManager>& r) {
    using C = AdmobManager;
    BUS_FIELD(r, adsController);
    BUS_FIELD(r, _UseMediation);
    BUS_FIELD(r, FullScreenAd_Shown);
    BUS_FIELD(r, FullScreenAd_Closed);
    BUS_FIELD(r, _isInitialized);
    BUS_FIELD(r, _AskCookieConsent);
    BUS_FIELD(r, _ExtraErrorLogs);
    BUS_FIELD(r, Android_AppId);
    BUS_FIELD(r, IOS_AppId);
    BUS_FIELD(r, _TestMode);
    BUS_FIELD(r, StopShowingAdsOnLowEndDevices);
    BUS_FIELD(r, minRamSize_GB);
    BUS_FIELD(r, userCountryCode);
    BUS_FIELD(r, isCountryChecked);
    BUS_FIELD(r, geolocationHost);
    r.AddField(AdvancedField("Advanced.HideAllBannersWhenFullScreenAdShown",
                             &advanced::HideAllBannersWhenFullScreenAdShown));
    r.AddField(AdvancedField("Advanced.OnlyHideTopBannersWhenAppOpenShown",
                             &advanced::OnlyHideTopBannersWhenAppOpenShown));
    BUS_FIELD(r, _bannerLoaded);
    BUS_FIELD(r, _bannerShowing);
    BUS_FIELD(r, _bannerShowingForAllADs);
    BUS_FIELD(r, _BannerAdId);
    // The unqualified _bannerAd and _AdUnit are types at namespace level, distinct from the
    // records nested in MaxMediation, even where the names match.
    r.AddField(RecordListField("_BannerAdUnit", &C::_BannerAdUnit, &_bannerAd::ANDROID));
    r.AddField(RecordListField("_BannerAdUnit.IOS", &C::_BannerAdUnit, &_bannerAd::IOS));
    r.AddField(
        RecordListField("_BannerAdUnit._AdPosition", &C::_BannerAdUnit, &_bannerAd::_AdPosition));
    // The names follow this record's own members: "_AdPosition" and "adSize" here, against
    // "AdPosition" and "bannerSize" on MaxMediation. Banner entries cannot be copied between the
    // two components in a scene without renaming these keys.
    r.AddField(RecordListField("_BannerAdUnit.adSize", &C::_BannerAdUnit, &_bannerAd::adSize));
    BUS_FIELD(r, InterstitialAdId);
    BUS_FIELD(r, isLoadingInterstitialAd);
    BUS_FIELD(r, UseCoolDown);
    BUS_FIELD(r, CoolDownTime);
    BUS_FIELD(r, CoolDownTime_Temp);
    // All four full-screen lists of this component share the record type _AdUnit, so the compiler
    // cannot notice a field name paired with the wrong list. The string and the list pointer have
    // to be kept in step by hand.
    r.AddField(RecordListField("_InterstitialAdUnit", &C::_InterstitialAdUnit, &_AdUnit::ANDROID));
    r.AddField(RecordListField("_InterstitialAdUnit.IOS", &C::_InterstitialAdUnit, &_AdUnit::IOS));
    BUS_FIELD(r, RewardedAdId);
    BUS_FIELD(r, isLoadingRewardedAd);
    r.AddField(RecordListField("_RewardedAdUnit", &C::_RewardedAdUnit, &_AdUnit::ANDROID));
    r.AddField(RecordListField("_RewardedAdUnit.IOS", &C::_RewardedAdUnit, &_AdUnit::IOS));
    BUS_FIELD(r, RewardedInterstitialAdId);
    BUS_FIELD(r, isLoadingRewardedInterstitialAd);
    r.AddField(RecordListField("_RewardedInterstitalAdUnit", &C::_RewardedInterstitalAdUnit,
                               &_AdUnit::ANDROID));
    r.AddField(RecordListField("_RewardedInterstitalAdUnit.IOS", &C::_RewardedInterstitalAdUnit,
                               &_AdUnit::IOS));
    BUS_FIELD(r, ShowAppOpenAtStartup);
    BUS_FIELD(r, ShowAppOpenAtResume);
    BUS_FIELD(r, _appOpenCooldownDuration);
    BUS_FIELD(r, _AppOpenAdId);
    BUS_FIELD(r, isShowingAppopen);
    BUS_FIELD(r, isLoadingAppopenAd);
    r.AddField(RecordListField("_AppOpenAdUnit", &C::_AppOpenAdUnit, &_AdUnit::ANDROID));
    r.AddField(RecordListField("_AppOpenAdUnit.IOS", &C::_AppOpenAdUnit, &_AdUnit::IOS));
    BUS_FIELD(r, startStuffLoaded);
    // Readiness as the facade and the scripts see it.
    r.Property("interstitialReady", eng::FieldKind::Int,
               [](const C& c) { return static_cast<int>(c.ReadyCount(c._interstitialAd)); });
    // A property is computed from the component instead of naming a stored field, and only a
    // getter is supplied. It reports a count, not a yes or no, cast to int to match
    // FieldKind::Int.
    r.Property("rewardedReady", eng::FieldKind::Int,
               [](const C& c) { return static_cast<int>(c.ReadyCount(c._rewardedAd)); });
    r.Property("rewardedInterstitialReady", eng::FieldKind::Int, [](const C& c) {
        return static_cast<int>(c.ReadyCount(c._rewardedInterstitialAd));
    });
    r.Property("appOpenReady", eng::FieldKind::Int,
               [](const C& c) { return static_cast<int>(c.ReadyCount(c._appOpenAd)); });
    // Apart from the consent operations, these follow each format's life: request or load, show,
    // destroy. Banners have no separate load operation bound here, whereas MaxMediation binds
    // Load_BannerAd.
    BUS_METHOD(r, RequestAndLoadInterstitialAd);
    BUS_METHOD(r, ShowInterstitialAd);
    BUS_METHOD(r, DestroyInterstitialAd);
    BUS_METHOD(r, RequestAndLoadRewardedAd);
    BUS_METHOD(r, ShowRewardedAd);
    BUS_METHOD(r, DestroyRewardedAd);
    BUS_METHOD(r, RequestAndLoadRewarded_InterstitalAd);
    BUS_METHOD(r, ShowRewardedInterstitalAd);
    BUS_METHOD(r, DestroyRewarded_InterstitalAd);
    BUS_METHOD(r, Show_BannerAd);
    BUS_METHOD(r, Hide_BannerAd);
    BUS_METHOD(r, Destroy_BannerAd);
    BUS_METHOD(r, HideActiveBanners);
    BUS_METHOD(r, ShowActiveBanners);
    BUS_METHOD(r, LoadAppOpenAd);
    BUS_METHOD(r, ShowAppOpenAdIfAvailable);
    BUS_METHOD(r, DestroyAppOpenAd);
    BUS_METHOD(r, CookieConsent);
    BUS_METHOD(r, OnConsentChoice);
    BUS_METHOD(r, OpenPrivacyOptions);
    BUS_METHOD(r, ResetConsentInformation);
}

// No alias C is declared, since BUS_FIELD and BUS_METHOD do without it. A field inside a record
// would need both the alias and BUS_RECORD_FIELD, which is already undefined at this point.
void Describe(eng::TypeBuilder<Testingads>& r) {
    BUS_FIELD(r, adstext);
    BUS_FIELD(r, Remotetext);
    BUS_FIELD(r, NotRemotetext);
    BUS_METHOD(r, ShowBanner_Admob);
    BUS_METHOD(r, HideBanner_Admob);
    BUS_METHOD(r, HideBanner_All);
    BUS_METHOD(r, DestroyBanner_Admob);
    BUS_METHOD(r, ShowInterStitial_Admob);
    BUS_METHOD(r, ShowInterStitialLoading_Admob);
    BUS_METHOD(r, ShowRewarded_Admob);
    BUS_METHOD(r, ShowRewardedLoading_Admob);
    BUS_METHOD(r, ShowRewardedInterstitial_Admob);
    BUS_METHOD(r, ShowRewardedInterstitialLoading_Admob);
    BUS_METHOD(r, ShowInterStitial_All);
    BUS_METHOD(r, ShowInterStitial_Loading_All);
    BUS_METHOD(r, ShowRewarded_All);
    BUS_METHOD(r, ShowRewardedAd_Loading_All);
    BUS_METHOD(r, ShowBanner_MAX);
    BUS_METHOD(r, HideBanner_MAX);
    BUS_METHOD(r, ShowInterStitial_MAX);
    BUS_METHOD(r, ShowInterStitial_Loading_MAX);
    BUS_METHOD(r, ShowRewarded_MAX);
    BUS_METHOD(r, ShowRewardedLoading_Max);
    BUS_METHOD(r, ShowDebugger_Max);
    BUS_METHOD(r, REWARD);
    BUS_METHOD(r, TargetFunction);
}

void Describe(eng::TypeBuilder<AdTestPanelToggle>& r) {
    // AdsController also has a field called "panel", from its InternetCheck record. The two are
    // added to different builders, so each belongs to its own component type.
    BUS_FIELD(r, panel);
    BUS_METHOD(r, Refresh);
}

}  // namespace

// The only function here visible to other translation units; the helpers and Describe overloads
// have internal linkage. Registration happens when this is called, not during static
// initialization, so these types are absent from the registry until then. A new component type
// needs both a Describe overload above and an entry here.
void RegisterAdsTypes(eng::Registry& registry) {
    BUS_TYPE(registry, AdsController);
    BUS_TYPE(registry, AdmobManager);
    BUS_TYPE(registry, MaxMediation);
    BUS_TYPE(registry, Testingads);
    BUS_TYPE(registry, AdTestPanelToggle);
}

}  // namespace game

/*
 * Finds the app key, starts the SDK with it and turns its two start-up answers into log lines.
 * OnFirstFrame runs InitSDK, whose callbacks lead back to this component for as long as it exists.
 * The track and user operations each log their own name and then call the SDK with fixed values,
 * many of them sharing one small property map.
 */
#include "game/services/solar_engine_analytics.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

eng::PerEngine<std::string> SolarEngineAnalytics::AppkeyStatic;

namespace {

constexpr const char* kPrefix = "[SolarEngine] ";
constexpr const char* kKeySetting = "BUS_SOLARENGINE_APP_KEY";

void Say(std::string_view text) {
    eng::Log::Info(std::string(kPrefix) + std::string(text));
}

// The texts are wrapped in std::string so that their type in the map does not depend on a
// conversion from a character pointer.
plat::SolarProperties UserSample() {
    return {{"K1", std::string("V1")}, {"K2", std::string("V2")}, {"K3", 2}};
}

}  // namespace

plat::SolarEngine& SolarEngineAnalytics::Sdk() {
    return GetEngine().Get<plat::SolarEngine>();
}

std::string SolarEngineAnalytics::Key() const {
    // The scene's key wins; the environment is read only when that key is empty.
    if (!AppKey.empty()) return AppKey;
    const char* setting = std::getenv(kKeySetting);
    // getenv returns null for an unset variable, and a std::string must not be built from null, so
    // that case becomes an empty key.
    return setting ? setting : "";
}

void SolarEngineAnalytics::OnCreated() {
    // Copies the scene's field alone: a key taken from the environment is returned by Key() but
    // does not appear here.
    AppkeyStatic = AppKey;
}

void SolarEngineAnalytics::OnFirstFrame() {
    InitSDK();
}

void SolarEngineAnalytics::InitSDK() {
    const std::string key = Key();
    plat::SolarInitConfig config;
    config.logEnabled = true;
    // The callbacks hold this reference and not a bare pointer, because an answer may arrive after
    // the component is gone; the test inside each one then drops it.
    eng::Ref<SolarEngineAnalytics> self(this);
    config.attributionCallback = [self](int code, const plat::SolarProperties& attribution) {
        if (self) self->attSuccessCallback(code, attribution);
    };
    config.initCallback = [self](int code) {
        if (self) self->initSuccessCallback(code);
    };
    plat::SolarRemoteConfig online;
    online.enabled = true;
    online.mergeType = 0;
    // Both calls get the same key, PreInit first. Init takes the two records by move, so they must
    // be complete by this point.
    Sdk().PreInit(key);
    Sdk().Init(key, std::move(config), std::move(online));
}

void SolarEngineAnalytics::initSuccessCallback(int code) {
    Say("init finished, code: " + std::to_string(code));
}

void SolarEngineAnalytics::attSuccessCallback(int errorCode,
                                              const plat::SolarProperties& attribution) {
    // Any nonzero code is treated as a failure: the code is logged and the map is not read.
    if (errorCode != 0) {
        Say("attribution error code: " + std::to_string(errorCode));
        return;
    }
    std::string text = "{";
    // The text starts as a lone brace, so a size above 1 means an entry is already there and a
    // comma is due. Entries a = 1 and b = 2 come out as {a: 1, b: 2}.
    for (const auto& [k, v] : attribution)
        text += (text.size() > 1 ? ", " : "") + k + ": " + eng::ToString(v);
    Say("attribution: " + text + "}");
}

// The track operations take their custom properties from here, while the user operations call
// UserSample() directly.
plat::SolarProperties SolarEngineAnalytics::getCustomProperties() {
    return UserSample();
}

void SolarEngineAnalytics::trackAdClick() {
    Say("trackAdClick");
    Sdk().TrackAdClick("sample_platform", "sample_mediation", 1, "sample_ad_id",
                       getCustomProperties());
}

void SolarEngineAnalytics::trackRegister() {
    Say("trackRegister");
    Sdk().TrackRegister("sample_type", "success", getCustomProperties());
}

void SolarEngineAnalytics::track() {
    Say("track");
    Sdk().Track("xxx", {{"event001", 111}, {"event002", std::string("event002")}, {"_event003", 1}},
                {{"_pay_amount", 0.55f}, {"_ecpm", 1.2f}});
}

void SolarEngineAnalytics::trackAppAtrr() {
    Say("trackAppAtrr");
    Sdk().TrackAppAttr({{"ad_network", std::string("sample_channel")},
                        {"sub_channel", std::string("sample_sub_channel")},
                        {"ad_account_id", std::string("sample_account")},
                        {"ad_campaign_id", std::string("sample_campaign")},
                        {"ad_offer_id", std::string("sample_offer")},
                        {"ad_creative_id", std::string("sample_creative")},
                        {"attribution_platform", std::string("se")}},
                       getCustomProperties());
}

void SolarEngineAnalytics::trackIAP() {
    Say("trackIAP");
    Sdk().TrackIAP({{"product_id", std::string("sample_product")},
                    {"product_name", std::string("sample product")},
                    {"order_id", std::string("sample_order")},
                    {"pay_amount", 0.99f},
                    {"currency", std::string("USD")},
                    {"pay_status", 1}},
                   getCustomProperties());
}

void SolarEngineAnalytics::trackAdImpression() {
    Say("trackAdImpression");
    plat::SolarAdImpression i;
    i.adNetworkPlatform = "AdMob";
    i.mediationPlatform = "sample_mediation";
    i.adNetworkAppID = "sample_app_id";
    i.adNetworkADID = "sample_ad_id";
    i.adType = 1;
    i.ecpm = 0.8;
    i.currency = "CNY";
    i.rendered = true;
    i.customProperties = getCustomProperties();
    Sdk().TrackAdImpression(i);
}

void SolarEngineAnalytics::trackLogin() {
    Say("trackLogin");
    Sdk().TrackLogin("sample_type", "success", getCustomProperties());
}

void SolarEngineAnalytics::trackOrder() {
    Say("trackOrder");
    Sdk().TrackOrder("sample_order_id", 10.5, "CNY", "success", getCustomProperties());
}

void SolarEngineAnalytics::userInit() {
    Say("userInit");
    Sdk().UserProperties("userInit", UserSample());
}

void SolarEngineAnalytics::userUpdate() {
    Say("userUpdate");
    Sdk().UserProperties("userUpdate", UserSample());
}

void SolarEngineAnalytics::userAppend() {
    Say("userAppend");
    Sdk().UserProperties("userAppend", UserSample());
}

void SolarEngineAnalytics::userAdd() {
    Say("userAdd");
    // K1 and K2 are numbers here, where the shared sample holds text, so UserSample() is not used.
    Sdk().UserProperties("userAdd", {{"K1", 10}, {"K2", 100}, {"K3", 2}});
}

void SolarEngineAnalytics::userUnset() {
    Say("userUnset");
    // Takes names without values; K3 is not in the list.
    Sdk().UserUnset({"K1", "K2"});
}

void SolarEngineAnalytics::userDelete() {
    Say("userDelete");
    // The account and visitor ids are covered by separate calls, account first.
    Sdk().UserDeleteByAccountId();
    Sdk().UserDeleteByVisitorId();
}

}  // namespace game

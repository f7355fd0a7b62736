/*
 * Records calls to an analytics interface as named reports and simulates the answer to its
 * start-up. The Track and User methods each build a list of fields and hand it to Record, which
 * stores the report and shows it to the observer at once. Init also sets a due time; Animate waits
 * for it, decides the result and posts the game's callbacks to the engine. Reporting does not
 * depend on start-up, so reports made before or without Init are kept as well.
 */
#include "platform/solarengine/solar_engine.h"

#include <algorithm>
#include <cstdio>

namespace plat {

namespace {

// Copies the views into owned strings, so a report can outlive the caller's arguments. Fields of
// other types are appended by the caller afterwards.
SolarProperties Strings(std::initializer_list<std::pair<const char*, std::string_view>> items) {
    SolarProperties out;
    for (const auto& [k, v] : items) out.emplace_back(k, std::string(v));
    return out;
}

}  // namespace

// Searches the fields before the custom properties and returns the first match, so a custom
// property with the same key as a field is hidden. The pointer refers into this report and is
// valid only while its lists are unchanged.
const eng::Value* SolarReport::Find(std::string_view key) const {
    for (const SolarProperties* list : {&fields, &custom}) {
        for (const auto& [k, v] : *list) {
            if (k == key) return &v;
        }
    }
    return nullptr;
}

std::string SolarEngine::Fingerprint(std::string_view key) {
    // FNV-1a, folded to 24 bits: collisions do not matter, recovering the key must be hopeless.
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned char avoids sign extension for values above 127, and the 32-bit
    // multiplication wraps by design.
    for (unsigned char ch : key) h = (h ^ ch) * 16777619u;
    char out[8];
    // The top byte is mixed into the lowest before the mask drops it: 0x12345678 gives "34566a".
    // Six digits and the terminator fit the buffer.
    std::snprintf(out, sizeof out, "%06x", (h ^ (h >> 24)) & 0xffffffu);
    return out;
}

void SolarEngine::PreInit(std::string_view appKey) {
    Record({"preInit",
            {{"app_key_set", !appKey.empty()}, {"app_key_fingerprint", Fingerprint(appKey)}},
            {}});
}

// Keeps whether a key was given, not the key itself. Calling it again before the answer moves the
// due time and replaces the config, so only the latest call is answered.
void SolarEngine::Init(std::string_view appKey, SolarInitConfig config, SolarRemoteConfig online) {
    SolarProperties fields = {
        {"app_key_set", !appKey.empty()},
        {"app_key_fingerprint", Fingerprint(appKey)},
        {"log_enabled", config.logEnabled},
        {"debug_model", config.debugModel},
        {"gdpr_area", config.isGDPRArea},
        {"coppa", config.isCoppaEnabled},
        {"kids_app", config.isKidsAppEnabled},
        {"report_2g", config.isEnable2GReporting},
        {"delay_deeplink", config.isDelayDeeplinkEnable},
        {"att_waiting_interval", config.attAuthorizationWaitingInterval},
        {"caid", config.caidEnabled},
        {"online_params", online.enabled},
        {"online_merge_type", online.mergeType},
        {"online_custom_ids", static_cast<int>(online.customIDProperties.size())},
    };
    // The observer runs inside this call, before the start-up state below is updated.
    Record({"init", std::move(fields), {}});
    initRequested_ = true;
    keyGiven_ = !appKey.empty();
    // Must come after the fields are built, since the move empties the callbacks out of `config`.
    config_ = std::move(config);
    answerAt_ = engine_.GetTime().realTime + answerDelay;
}

void SolarEngine::Animate(float, float) {
    // A negative time means no answer is pending. The small tolerance absorbs floating-point
    // rounding: Init at 10 with a delay of 0.5 is due at 10.5, and a frame at 10.4999999995
    // already counts.
    if (answerAt_ < 0 || engine_.GetTime().realTime + 1e-9 < answerAt_) return;
    // Cleared first so that each Init is answered once.
    answerAt_ = -1;
    // Without a key the answer is kInvalidAppKey, whatever `initAnswer` says.
    const int code = keyGiven_ ? initAnswer : kInvalidAppKey;
    started_ = code == 0;
    // The answers reach the game at the start of the next frame, as the SDK's callbacks do.
    engine_.Post([code, attr = attributionAnswer, map = attribution, init = config_.initCallback,
                  att = config_.attributionCallback] {
        if (init) init(code);
        // Attribution is answered only after a successful start, and its properties are passed
        // only when its own code is 0; otherwise the list is empty.
        if (code == 0 && att) att(attr, attr == 0 ? map : SolarProperties{});
    });
}

// Keeps the impression twice: whole in `impressions_`, with ecpm as a double, and as a report with
// ecpm narrowed to float. The whole one is stored first, so an observer can already find it there.
void SolarEngine::TrackAdImpression(const SolarAdImpression& i) {
    impressions_.push_back(i);
    Record({"adImpression",
            {{"ad_platform", i.adNetworkPlatform},
             {"mediation_platform", i.mediationPlatform},
             {"ad_network_app_id", i.adNetworkAppID},
             {"ad_id", i.adNetworkADID},
             {"ad_type", i.adType},
             {"ecpm", static_cast<float>(i.ecpm)},
             {"currency", i.currency},
             {"rendered", i.rendered}},
            i.customProperties});
}

void SolarEngine::TrackAdClick(std::string_view platform, std::string_view mediation, int adType,
                               std::string_view adId, const SolarProperties& custom) {
    auto fields = Strings({{"ad_platform", platform}, {"mediation_platform", mediation}});
    fields.emplace_back("ad_type", adType);
    fields.emplace_back("ad_id", std::string(adId));
    Record({"adClick", std::move(fields), custom});
}

void SolarEngine::TrackRegister(std::string_view type, std::string_view status,
                                const SolarProperties& custom) {
    Record({"register", Strings({{"type", type}, {"status", status}}), custom});
}

// Preset attributes join the report's fields after the event name, while custom ones stay in their
// own list. As Find takes the first match, a preset "event_name" cannot hide the real one.
void SolarEngine::Track(std::string_view eventName, const SolarProperties& customAttributes,
                        const SolarProperties& presetAttributes) {
    auto fields = Strings({{"event_name", eventName}});
    fields.insert(fields.end(), presetAttributes.begin(), presetAttributes.end());
    Record({"custom", std::move(fields), customAttributes});
}

void SolarEngine::TrackAppAttr(const SolarProperties& attr, const SolarProperties& custom) {
    Record({"appAttr", attr, custom});
}

void SolarEngine::TrackIAP(const SolarProperties& purchase, const SolarProperties& custom) {
    Record({"iap", purchase, custom});
}

void SolarEngine::TrackLogin(std::string_view type, std::string_view status,
                             const SolarProperties& custom) {
    Record({"login", Strings({{"type", type}, {"status", status}}), custom});
}

void SolarEngine::TrackOrder(std::string_view orderId, double amount, std::string_view currency,
                             std::string_view status, const SolarProperties& custom) {
    auto fields = Strings({{"order_id", orderId}, {"currency", currency}, {"status", status}});
    // Appended after the strings because it is a number; it is narrowed to float like ecpm.
    fields.emplace_back("amount", static_cast<float>(amount));
    Record({"order", std::move(fields), custom});
}

// The operation becomes the report's name unchecked, so Count("userAdd") finds calls made with
// exactly that spelling.
void SolarEngine::UserProperties(std::string_view operation, const SolarProperties& properties) {
    Record({std::string(operation), properties, {}});
}

void SolarEngine::UserUnset(const std::vector<std::string>& keys) {
    SolarProperties fields;
    // The key itself is the field, with true as a marker, so Find(key) tells whether it was unset.
    for (const std::string& k : keys) fields.emplace_back(k, true);
    Record({"userUnset", std::move(fields), {}});
}

// Shares its report name with the visitor variant; only the "by" field tells them apart, and
// Count("userDelete") includes both.
void SolarEngine::UserDeleteByAccountId() {
    Record({"userDelete", Strings({{"by", "account_id"}}), {}});
}

void SolarEngine::UserDeleteByVisitorId() {
    Record({"userDelete", Strings({{"by", "visitor_id"}}), {}});
}

// Covers the whole record from the beginning; `markedAt` plays no part.
std::size_t SolarEngine::Count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        reports_.begin(), reports_.end(), [&](const SolarReport& r) { return r.name == name; }));
}

void SolarEngine::Record(SolarReport report) {
    reports_.push_back(std::move(report));
    // The observer gets a reference into `reports_`. If it makes another report, the vector may
    // reallocate and end that reference, so it should finish reading first.
    if (observer) observer(reports_.back());
}

}  // namespace plat

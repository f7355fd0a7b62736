#pragma once
// The SolarEngine analytics and attribution SDK, simulated (engine.Get<plat::SolarEngine>()).
// The game starts it once (PreInit, then Init with the start-up record); the ad adapters
// report every paid impression with TrackAdImpression, which never waits for the start-up.
//
//   SolarInitConfig config;
//   config.initCallback = [](int code) { ... };          // 0 = started
//   solar.PreInit(key);
//   solar.Init(key, config, {.enabled = true});
//   solar.TrackAdImpression({.adNetworkPlatform = "ADMOB", .adType = 2, .ecpm = 1.5, ...});
//
// Every call is recorded as a SolarReport ("preInit", "init", "adImpression", ...) that
// tests and the runner read. The app key is a secret: only whether one was given, and a
// short fingerprint to tell keys apart, is ever recorded.
//
// The simulation answers Init after `answerDelay` real seconds on the main thread (through
// Engine::Post): the start-up callback with `initAnswer` (an empty app key always answers
// kInvalidAppKey), then the attribution callback with `attributionAnswer` and
// `attribution`.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect/value.h"

namespace plat {

// Properties in the order the caller gave them (the SDK's record keeps that order).
using SolarProperties = std::vector<std::pair<std::string, eng::Value>>;

// The SDK's start-up record, told by meaning.
struct SolarInitConfig {
    bool logEnabled = false;
    bool debugModel = false;
    bool isGDPRArea = false;
    bool isCoppaEnabled = false;
    bool isKidsAppEnabled = false;
    bool isEnable2GReporting = false;
    bool isDelayDeeplinkEnable = false;
    int attAuthorizationWaitingInterval = 0;
    bool caidEnabled = false;
    std::function<void(int errorCode, const SolarProperties& attribution)> attributionCallback;
    std::function<void(int code)> initCallback;
};

// The online-parameter record.
struct SolarRemoteConfig {
    bool enabled = false;
    int mergeType = 0;  // 0: the SDK's default merge
    SolarProperties customIDProperties;
};

// One paid ad impression, fields in the SDK record's order.
struct SolarAdImpression {
    std::string adNetworkPlatform;
    std::string mediationPlatform;
    std::string adNetworkAppID;
    std::string adNetworkADID;
    int adType = 0;
    double ecpm = 0;
    std::string currency;
    bool rendered = false;
    SolarProperties customProperties;
};

// What the SDK received, flattened for expectations: fields, then custom properties.
struct SolarReport {
    std::string name;
    SolarProperties fields;
    SolarProperties custom;
    // A field or custom property by key; null when absent.
    const eng::Value* Find(std::string_view key) const;
};

class SolarEngine : public eng::EngineSystem {
  public:
    static constexpr int kInvalidAppKey = 101;

    explicit SolarEngine(eng::Engine& engine) : engine_(engine) {}

    // Start-up.
    void PreInit(std::string_view appKey);
    void Init(std::string_view appKey, SolarInitConfig config, SolarRemoteConfig online);
    bool InitRequested() const { return initRequested_; }
    bool Started() const { return started_; }

    // Reports.
    void TrackAdImpression(const SolarAdImpression& impression);
    void TrackAdClick(std::string_view platform, std::string_view mediation, int adType,
                      std::string_view adId, const SolarProperties& custom);
    void TrackRegister(std::string_view type, std::string_view status,
                       const SolarProperties& custom);
    void Track(std::string_view eventName, const SolarProperties& customAttributes,
               const SolarProperties& presetAttributes);
    void TrackAppAttr(const SolarProperties& attribution, const SolarProperties& custom);
    void TrackIAP(const SolarProperties& purchase, const SolarProperties& custom);
    void TrackLogin(std::string_view type, std::string_view status, const SolarProperties& custom);
    void TrackOrder(std::string_view orderId, double amount, std::string_view currency,
                    std::string_view status, const SolarProperties& custom);
    // User properties: "userInit", "userUpdate", "userAppend", "userAdd".
    void UserProperties(std::string_view operation, const SolarProperties& properties);
    void UserUnset(const std::vector<std::string>& keys);
    void UserDeleteByAccountId();
    void UserDeleteByVisitorId();

    // The record.
    const std::vector<SolarReport>& Reports() const { return reports_; }
    const std::vector<SolarAdImpression>& Impressions() const { return impressions_; }
    std::size_t Count(std::string_view name) const;
    std::function<void(const SolarReport&)> observer;
    std::size_t markedAt = 0;  // where a reader's window of reports starts (the runner's mark)

    // Simulation.
    int initAnswer = 0;
    int attributionAnswer = 0;
    SolarProperties attribution = {{"channel", std::string("organic")}};
    double answerDelay = 0.5;

    void Animate(float gameDt, float realDt) override;

  private:
    void Record(SolarReport report);
    // A fingerprint of a key: enough to tell two keys apart, useless to recover one.
    static std::string Fingerprint(std::string_view key);

    eng::Engine& engine_;
    std::vector<SolarReport> reports_;
    std::vector<SolarAdImpression> impressions_;
    bool initRequested_ = false;
    bool started_ = false;
    bool keyGiven_ = false;
    double answerAt_ = -1;  // real time of the pending start-up answer
    SolarInitConfig config_;
};

}  // namespace plat

#pragma once
// The value types of the AdMob SDK stand-in: what a load, a show and a paid event carry.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/adsim/ad_kind.h"

namespace plat::admob {

// A request for one ad: keywords and network extras, in the order they were added.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;

    void AddKeyword(std::string keyword) { keywords.push_back(std::move(keyword)); }
    void AddExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
    }
    // Extras, then each keyword as (keyword, "1"): what the recorder keeps of a request.
    std::vector<std::pair<std::string, std::string>> Recorded() const {
        auto out = extras;
        for (const std::string& k : keywords) out.emplace_back(k, "1");
        return out;
    }
    // The extra's value, or nullptr when the request does not carry it.
    const std::string* Extra(const std::string& key) const {
        for (const auto& [k, v] : extras)
            if (k == key) return &v;
        return nullptr;
    }
};

// What a paid impression is worth.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

// Why an ad failed to show.
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code: " + std::to_string(code) + " " + message; }
};

// Why a load failed.
struct LoadError {
    int code = 0;
    std::string codeName;  // the SDK's name of the code ("NO_FILL", ...)
    std::string message;
    std::string responseInfo;
    std::string ToString() const {
        return codeName + " (" + std::to_string(code) + "): " + message;
    }
    std::string GetMessage() const { return message; }
    std::string ResponseInfoText() const { return responseInfo; }
};

enum class AdapterState { NotReady = 0, Ready = 1 };

// What the SDK start-up reports: the state of each mediation adapter by name.
struct InitializationStatus {
    std::map<std::string, AdapterState> adapters;
};

// What a rewarded ad pays when the user earns it.
struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

// The kinds of ad the SDK serves, as the shared simulation names them.
using AdKind = adsim::AdKind;

// The SDK's app-state notifier.
enum class AppState { Background = 0, Foreground = 1 };

// The global request configuration.
struct RequestConfiguration {
    bool tagForChildDirectedTreatment = false;
    bool tagForUnderAgeOfConsent = false;
    bool publisherFirstPartyIdEnabled = false;
};

}  // namespace plat::admob

#pragma once
// The value types of the consent SDK stand-in.
#include <string>
#include <vector>

namespace plat::consent {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// The debug geography the consent SDK pretends the device is in.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2, RegulatedUSState = 3, Other = 4 };

struct FormError {
    int code = 0;
    std::string message;
};

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    bool hasDebugSettings = false;
    ConsentDebugSettings debugSettings;
};

}  // namespace plat::consent

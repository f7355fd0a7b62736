/*
 * Shapes the shared ad simulation into the MAX interface. A fixed profile tells the base class
 * AdNetworkSim which names, formats and error strings to use, and the base reports back through
 * OnEvent. From there an event goes to the start-up signal, a view's callbacks or a full-screen
 * kind's callbacks, with its ad and error data first converted to the Max structs. Error codes
 * cross that boundary as strings, so the name table here and the strings in the profile have to
 * agree.
 */
#include "platform/max/max_sdk.h"

#include <array>
#include <utility>

namespace plat {

namespace {

struct CodeName {
    MaxErrorCode code;
    std::string_view name;
};
// Both lookup directions and the joined list read this one table. A new MaxErrorCode needs a row
// here and a matching array size, or its name comes out as "Unspecified" and cannot be parsed
// back.
constexpr std::array<CodeName, 11> kCodes = {{
    {MaxErrorCode::Unspecified, "Unspecified"},
    {MaxErrorCode::NoFill, "NoFill"},
    {MaxErrorCode::AdLoadFailed, "AdLoadFailed"},
    {MaxErrorCode::AdDisplayFailed, "AdDisplayFailed"},
    {MaxErrorCode::NetworkError, "NetworkError"},
    {MaxErrorCode::NetworkTimeout, "NetworkTimeout"},
    {MaxErrorCode::NoNetwork, "NoNetwork"},
    {MaxErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {MaxErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {MaxErrorCode::DontKeepActivitiesEnabled, "DontKeepActivitiesEnabled"},
    {MaxErrorCode::InvalidAdUnitId, "InvalidAdUnitId"},
}};

// Indexed by the enum's value, so the order must follow MaxAdViewPosition: CenterRight is 5 and
// kPositions[5] is "CenterRight".
constexpr std::array<std::string_view, 9> kPositions = {
    "TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
    "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};

// Salt of the MAX simulation's random generator ("MAX" in ASCII).
constexpr std::uint64_t kSalt = 0x4D4158;

// The code strings set here must be spelled as in kCodes. ErrorOf looks them up by name, and a
// misspelt one would reach the game as Unspecified.
adsim::NetworkProfile MaxProfile() {
    adsim::NetworkProfile p;
    p.name = "max";
    p.sourceName = "AppLovin";
    p.salt = kSalt;
    p.formats = {"INTER", "REWARDED", "REWARDED_INTER", "APPOPEN", "BANNER"};
    p.noFill = {"NoFill", "No Fill"};
    p.notReadyCode = "FullscreenAdNotReady";
    p.alreadyShowingCode = "FullscreenAdAlreadyShowing";
    p.loadErrors = {{"NoFill", "No Fill"},
                    {"NetworkError", "Network error"},
                    {"NetworkTimeout", "The request timed out"},
                    {"NoNetwork", "No network connection"}};
    p.displayErrorCode = "AdDisplayFailed";
    p.readyPerUnit = 1;
    return p;
}

MaxErrorInfo ErrorOf(const adsim::AdError& e) {
    MaxErrorInfo info;
    // A code string with no row in the table still yields a usable error: the code becomes
    // Unspecified and the message is kept.
    if (!MaxErrorCodeFromName(e.code, info.Code)) info.Code = MaxErrorCode::Unspecified;
    info.Message = e.message;
    return info;
}

MaxAdInfo InfoOf(const adsim::AdInfo& a) {
    return {a.adUnitId, a.adFormat, a.networkName, a.networkPlacement, a.revenue};
}

}  // namespace

std::string_view MaxErrorCodeName(MaxErrorCode code) {
    for (const CodeName& c : kCodes) {
        if (c.code == code) return c.name;
    }
    return "Unspecified";
}

// Matches the exact, case-sensitive spelling. On a miss `out` is left untouched, so callers set
// their own fallback.
bool MaxErrorCodeFromName(std::string_view name, MaxErrorCode& out) {
    for (const CodeName& c : kCodes) {
        if (c.name == name) return out = c.code, true;
    }
    return false;
}

std::string MaxErrorCodeNames() {
    std::string out;
    // The separator goes before each name but the first, so the list starts "Unspecified, NoFill"
    // and has no trailing comma.
    for (const CodeName& c : kCodes) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

std::string_view MaxAdViewPositionName(MaxAdViewPosition position) {
    // A negative value cast to size_t becomes huge, so the single bounds check below catches
    // values out of range on both sides and falls back to "TopLeft".
    const auto i = static_cast<std::size_t>(position);
    return i < kPositions.size() ? kPositions[i] : "TopLeft";
}

// The base is constructed before the members of MaxSdk, so the profile comes from a free function
// that needs none of them.
MaxSdk::MaxSdk(eng::Engine& engine) : AdNetworkSim(engine, MaxProfile()) {}

void MaxSdk::CreateBanner(std::string_view id, MaxAdViewConfiguration config) {
    CreateView(id, "BANNER", std::string(MaxAdViewPositionName(config.Position)));
}

// The "MREC" format given here is what OnEvent tests to tell these views from banners, since both
// arrive as AdKind::Banner.
void MaxSdk::CreateMRec(std::string_view id, MaxAdViewConfiguration config) {
    CreateView(id, "MREC", std::string(MaxAdViewPositionName(config.Position)));
}

void MaxSdk::SetBannerBackgroundColor(std::string_view id, eng::Color color) {
    SetViewBackground(id, {color.r, color.g, color.b, color.a});
}

// Returns a pointer into this object, or null for a kind without full-screen callbacks. Rewarded
// is returned as its base type, so the reward signal is out of reach through this pointer.
MaxFullScreenCallbacks* MaxSdk::FullScreen(adsim::AdKind kind) {
    switch (kind) {
        case adsim::AdKind::Interstitial:
            return &Interstitial;
        case adsim::AdKind::Rewarded:
            return &Rewarded;
        case adsim::AdKind::AppOpen:
            return &AppOpen;
        default:
            return nullptr;  // MAX serves no rewarded interstitials
    }
}

void MaxSdk::OnEvent(const adsim::AdEvent& e) {
    using T = adsim::AdEventType;
    // Start-up events are answered before any unit data is looked at, because they belong to no ad
    // unit.
    if (e.type == T::Initialized || e.type == T::InitFailed) {
        // A failed start-up still answers, with a configuration that says so.
        OnSdkInitializedEvent.Raise(MaxSdkConfiguration{e.type == T::Initialized});
        return;
    }
    const MaxAdInfo info = InfoOf(e.info);
    if (e.kind == adsim::AdKind::Banner) {
        MaxAdViewCallbacks& view = e.info.adFormat == "MREC" ? MRec : Banner;
        switch (e.type) {
            case T::Loaded:
                return view.OnAdLoadedEvent.Raise(e.unitId, info);
            case T::LoadFailed:
                return view.OnAdLoadFailedEvent.Raise(e.unitId, ErrorOf(e.error));
            case T::RevenuePaid:
                return view.OnAdRevenuePaidEvent.Raise(e.unitId, info);
            default:
                return;
        }
    }
    MaxFullScreenCallbacks* cb = FullScreen(e.kind);
    // An event of a kind that has no callbacks here is dropped.
    if (!cb) return;
    switch (e.type) {
        case T::Loaded:
            return cb->OnAdLoadedEvent.Raise(e.unitId, info);
        case T::LoadFailed:
            return cb->OnAdLoadFailedEvent.Raise(e.unitId, ErrorOf(e.error));
        case T::Displayed:
            return cb->OnAdDisplayedEvent.Raise(e.unitId, info);
        case T::DisplayFailed:
            return cb->OnAdDisplayFailedEvent.Raise(e.unitId, ErrorOf(e.error), info);
        case T::Hidden:
            return cb->OnAdHiddenEvent.Raise(e.unitId, info);
        case T::RevenuePaid:
            return cb->OnAdRevenuePaidEvent.Raise(e.unitId, info);
        case T::Rewarded:
            // Only the rewarded set has a reward signal, so the address check guards against a
            // Rewarded event of another kind. The reward is the default one, 1 "coins".
            if (cb == &Rewarded)
                Rewarded.OnAdReceivedRewardEvent.Raise(e.unitId, MaxReward{}, info);
            return;
        default:
            return;
    }
}

}  // namespace plat

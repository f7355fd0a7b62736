// AdmobManager: the region check, the app's cookie-consent panel and the consent SDK's flow.
// Every consent path ends in the SDK start-up; consent only decides how requests are
// personalised and what the SDK's cookie preference says.
#include <array>
#include <cctype>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_controller.h"
#include "platform/admob/mobile_ads.h"
#include "platform/consent/consent_information.h"
#include "platform/consent/geolocation.h"

namespace game {

namespace {

// The countries the consent SDK's debug geography treats as the European Economic Area.
constexpr std::array<std::string_view, 32> kEeaRegion = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "CH", "GB"};

// The lookup is bounded: a service that does not answer in time counts as failed.
constexpr double kLookupSeconds = 10;

constexpr const char* kLookupFailed =
    "[Region Check] Failed to detect country, defaulting to unknown.";

// The reply as a country code: trimmed, upper-cased, exactly two ASCII letters; else empty.
std::string CountryCode(std::string_view reply) {
    // The cast is needed because std::isspace is undefined for negative values other than EOF, and
    // char may be signed.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!reply.empty() && blank(reply.front())) reply.remove_prefix(1);
    while (!reply.empty() && blank(reply.back())) reply.remove_suffix(1);
    // The length is judged after trimming, so " us\n" goes on and becomes "US", while "USA", an
    // error page or an empty reply gives the empty string.
    if (reply.size() != 2) return {};
    std::string code;
    for (char c : reply) {
        // Letters are tested by ASCII range and not by locale, which also turns away two bytes
        // that form a single UTF-8 character.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return {};
        code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return code;
}

// The match is exact and case-sensitive. "US" gives RegulatedUSState, "DE" gives EEA, and "JP" or
// the empty code of a failed lookup gives Other.
plat::consent::DebugGeography GeographyFor(const std::string& code) {
    using G = plat::consent::DebugGeography;
    if (code == "US") return G::RegulatedUSState;
    for (std::string_view c : kEeaRegion)
        if (code == c) return G::EEA;
    return G::Other;
}

}  // namespace

// ---- Region check --------------------------------------------------------------------------

bool AdmobManager::LoadCachedCountry() {
    eng::Prefs& prefs = Store();
    if (!prefs.HasKey("UserCountry")) return false;
    // A cache that holds no country (an older build kept whatever the service answered) is
    // looked up again instead of being trusted for good. A two-letter code is used exactly as
    // stored: only the lookup's replies are normalised.
    const std::string stored = prefs.GetString("UserCountry");
    // CountryCode serves only as a test here. The size check is needed beside it because
    // CountryCode trims: a stored " US " has four characters and is refused, though CountryCode
    // alone would accept it.
    if (stored.size() != 2 || CountryCode(stored).empty()) return false;
    userCountryCode = stored;
    isCountryChecked = true;
    eng::Log::Info("[Region Check] Loaded cached country: " + userCountryCode);
    return true;
}

// Runs as a routine that polls the request once per frame, so the game keeps running while the
// lookup is open.
eng::Routine AdmobManager::CheckCountryCode() {
    eng::Engine& engine = GetEngine();
    // An empty url skips the request block, and the failure branch below then handles it like a
    // lookup that got no answer.
    const std::string url = engine.Get<plat::consent::Geolocation>().StartLookup(geolocationHost);
    std::string code;
    if (!url.empty()) {
        auto request = eng::WebRequest::Get(engine, url, kLookupSeconds);
        const double deadline = engine.GetTime().realTime + kLookupSeconds;
        while (!request->IsDone() && engine.GetTime().realTime < deadline)
            co_await eng::NextFrame();
        // IsDone is asked again because the loop can also end at the deadline, with the request
        // still open.
        if (request->IsDone() && request->Result() == eng::WebResult::Success)
            code = CountryCode(request->Text());
    }
    // Only a valid code reaches the prefs, so a failed lookup leaves nothing new for
    // LoadCachedCountry to pick up.
    if (code.empty()) {
        eng::Log::Warning(kLookupFailed);
        userCountryCode.clear();
    } else {
        userCountryCode = code;
        eng::Prefs& prefs = Store();
        prefs.SetString("UserCountry", code);
        prefs.Flush();
        eng::Log::Info("[Region Check] Detected country: " + code);
    }
    // Set on success and failure alike: it means the check has finished, not that a country was
    // found. An empty userCountryCode tells the two apart.
    isCountryChecked = true;
}

// ---- The app's cookie panel ----------------------------------------------------------------

void AdmobManager::CookieConsent() {
    AdsController* facade = Facade();
    eng::Prefs& prefs = Store();
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // function. Without a facade the Ref is empty and the panel steps are skipped.
    const auto& panel = facade ? facade->_CookieConsent.consentPanel : eng::Ref<eng::SceneObject>{};
    // Only a non-zero stored value skips the panel. A missing key and a stored 0, which
    // OnConsentChoice writes for a decline, both lead to the panel.
    if (prefs.HasKey(std::string(ConsentKey)) && prefs.GetInt(std::string(ConsentKey)) != 0) {
        GetEngine().SetTimeScale(1);
        ApplyConsent(prefs.GetInt(std::string(ConsentKey)) == 1);
        StartFunctions();
        if (panel) panel->SwitchOn(false);
    } else {
        if (panel) panel->SwitchOn(true);
        // The game stands still while the question is open; OnConsentChoice sets the scale back to
        // 1.
        GetEngine().SetTimeScale(0);
    }
    if (!facade) return;
    // The handlers hold a Ref and not a bare this, so each can check that the manager still exists
    // when the click arrives.
    eng::Ref<AdmobManager> self(this);
    // Listeners once per panel button, however often the panel step runs.
    if (eng::Button* yes = facade->_CookieConsent.yesButton.Get(); yes && !yesListener_)
        yesListener_ = yes->onClick.AddListener([self] {
            if (AdmobManager* m = self.Get()) m->OnConsentChoice(true);
        });
    if (eng::Button* no = facade->_CookieConsent.noButton.Get(); no && !noListener_)
        noListener_ = no->onClick.AddListener([self] {
            if (AdmobManager* m = self.Get()) m->OnConsentChoice(false);
        });
}

void AdmobManager::OnConsentChoice(bool accepted) {
    GetEngine().SetTimeScale(1);
    eng::Prefs& prefs = Store();
    // The answer is stored and flushed before StartFunctions, so it is kept whatever the start-up
    // does next.
    prefs.SetInt(std::string(ConsentKey), accepted ? 1 : 0);
    prefs.Flush();
    StartFunctions();
    ApplyConsent(accepted);
    if (AdsController* facade = Facade(); facade && facade->_CookieConsent.consentPanel)
        facade->_CookieConsent.consentPanel->SwitchOn(false);
}

// Passes the choice to the SDK's preference only, as 1 or 0; the app's own record under the same
// key is written by OnConsentChoice.
void AdmobManager::ApplyConsent(bool accepted) {
    Sdk().SetApplicationPreference(std::string(ConsentKey), accepted ? 1 : 0);
    eng::Log::Info(std::string("Consent for cookies: ") + (accepted ? "ACCEPTED" : "DECLINED"));
}

// ---- The consent SDK's flow ----------------------------------------------------------------

void AdmobManager::Start_UserConsent() {
    auto& consent = GetEngine().Get<plat::consent::ConsentInformation>();
    // If the SDK already allows requests, the update and the form are skipped and the start-up
    // runs at once.
    if (consent.CanRequestAds()) {
        InitializeGoogleMobileAds();
    } else {
        InitializeGoogleMobileAdsConsent();
    }
    // CanRequestAds is asked afresh here. The consent flow reports back through callbacks, so this
    // line can say False while a form is still to come.
    PrintStatus(std::string("Consent CanRequestAds is ") +
                (consent.CanRequestAds() ? "True" : "False"));
}

void AdmobManager::InitializeGoogleMobileAdsConsent() {
    GatherConsent();
    PrintStatus("InitializeGoogleMobileAdsConsent  Called");
}

// Starts the chain: Update, then OnConsentInfoUpdated, then the form, then OnConsentFormHandled.
// It reads userCountryCode, so the region check has to finish first for the debug geography to
// reflect it.
void AdmobManager::GatherConsent() {
    PrintStatus("Gathering consent.");
    plat::consent::ConsentDebugSettings debug;
    debug.geography = GeographyFor(userCountryCode);
    plat::consent::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    const AdsController* facade = Facade();
    // The debug geography is worked out in every case but attached only in test mode, so otherwise
    // the detected country has no effect on the request.
    if (facade && facade->TestMode) {
        parameters.hasDebugSettings = true;
        parameters.debugSettings = debug;
    }
    eng::Ref<AdmobManager> self(this);
    GetEngine().Get<plat::consent::ConsentInformation>().Update(
        parameters, [self](std::optional<plat::consent::FormError> error) {
            if (AdmobManager* m = self.Get()) m->OnConsentInfoUpdated(error);
        });
}

void AdmobManager::OnConsentInfoUpdated(const std::optional<plat::consent::FormError>& error) {
    // An error ends the flow here, with the SDK started and no form loaded. Without one, the
    // start-up waits for the form callback.
    if (error) {
        InitializeGoogleMobileAds();
        PrintStatus("Consent information update failed: " + error->message);
        return;
    }
    PrintStatus("Consent information updated successfully.");
    eng::Ref<AdmobManager> self(this);
    GetEngine().Get<plat::consent::ConsentInformation>().LoadAndShowConsentFormIfRequired(
        [self](std::optional<plat::consent::FormError> formError) {
            if (AdmobManager* m = self.Get()) m->OnConsentFormHandled(formError);
        });
}

void AdmobManager::OnConsentFormHandled(const std::optional<plat::consent::FormError>& error) {
    if (error) {
        InitializeGoogleMobileAds();
        PrintStatus("Consent form handling failed:  " + error->message);
        return;
    }
    PrintStatus("Consent form handled successfully.");
    // Read before the start-up so that the message describes the state the form left behind. The
    // value picks only the text; the start-up runs either way.
    const bool canRequest = GetEngine().Get<plat::consent::ConsentInformation>().CanRequestAds();
    InitializeGoogleMobileAds();
    PrintStatus(canRequest ? "Consent obtained. Initializing ads..."
                           : "Consent not obtained. Ads cannot be requested.");
}

// The callback only reports the result. It neither starts the SDK nor gathers consent again.
void AdmobManager::OpenPrivacyOptions() {
    eng::Ref<AdmobManager> self(this);
    GetEngine().Get<plat::consent::ConsentInformation>().ShowPrivacyOptionsForm(
        [self](std::optional<plat::consent::FormError> error) {
            AdmobManager* m = self.Get();
            if (!m) return;
            m->PrintStatus(error
                               ? "Failed to show consent privacy form with error: " + error->message
                               : std::string("Privacy form opened successfully."));
        });
}

// Reset comes first so that GatherConsent begins from cleared consent state. The chain then runs
// to its end again, including InitializeGoogleMobileAds.
void AdmobManager::ResetConsentInformation() {
    GetEngine().Get<plat::consent::ConsentInformation>().Reset();
    GatherConsent();
}

}  // namespace game

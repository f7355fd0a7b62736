#pragma once
// The consent SDK stand-in (the one that ships with the AdMob SDK), reached as
// engine.Get<plat::consent::ConsentInformation>().
//
// SDK surface: can-request-ads, the consent status, reset, the consent-information update
// with its request parameters, the consent form when required, the privacy-options form.
// Answers reach the game through the engine's callback queue after a short real-time delay.
//
// Simulation: an update settles an unknown status from the debug geography (EEA and a
// regulated US state require consent, elsewhere it is not required); a required form is
// answered as the script says (accept by default). The script may pin the status and the
// can-request answer, make the next update or form fail, or make the SDK fall silent.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "platform/consent/consent_types.h"

namespace plat::consent {

class ConsentInformation : public eng::EngineSystem {
  public:
    using Done = std::function<void(std::optional<FormError>)>;

    explicit ConsentInformation(eng::Engine& engine) : engine_(engine) {}

    // ---- SDK surface ---------------------------------------------------------------------
    bool CanRequestAds() const { return canRequestAds_; }
    ConsentStatus GetConsentStatus() const { return status_; }
    void Reset();
    void Update(const ConsentRequestParameters& parameters, Done done);
    void LoadAndShowConsentFormIfRequired(Done done);
    void ShowPrivacyOptionsForm(Done done);

    // ---- Script --------------------------------------------------------------------------
    void SetCanRequestAds(bool on) { canRequestAds_ = on; }
    void SetStatus(ConsentStatus status) { status_ = status; }
    void FailNextUpdate(std::string message) { updateError_ = std::move(message); }
    void FailNextForm(std::string message) { formError_ = std::move(message); }
    void SetFormAnswer(bool accept) { formAccepts_ = accept; }
    void SetSilent() { silent_ = true; }
    void SetAnswerDelay(double seconds) { delay_ = seconds < 0 ? 0 : seconds; }

    // ---- Recorder ------------------------------------------------------------------------
    int Updates() const { return updates_; }
    int FormsShown() const { return formsShown_; }
    int PrivacyFormsShown() const { return privacyFormsShown_; }
    int Resets() const { return resets_; }
    const std::optional<ConsentRequestParameters>& LastParameters() const { return last_; }

    void Animate(float gameDt, float realDt) override;

  private:
    // Answers `done` after the delay, unless the SDK is silent; `settle` changes the SDK's
    // state as the answer arrives.
    void Answer(Done done, std::optional<FormError> error, std::function<void()> settle = {});
    std::optional<FormError> Take(std::optional<std::string>& scripted);

    eng::Engine& engine_;
    bool canRequestAds_ = false;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<std::string> updateError_, formError_;
    bool formAccepts_ = true;
    bool silent_ = false;
    double delay_ = 0.2;
    int updates_ = 0, formsShown_ = 0, privacyFormsShown_ = 0, resets_ = 0;
    std::optional<ConsentRequestParameters> last_;
    struct Pending {
        double due;
        Done done;
        std::optional<FormError> error;
        std::function<void()> settle;
    };
    std::vector<Pending> pending_;
};

}  // namespace plat::consent

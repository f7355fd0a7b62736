/*
 * Turns each consent request into a delayed answer: the request takes a scripted error if one is
 * set, packs any state change into a closure, and Answer queues both with a due time. Animate
 * later applies the change and posts the game's callback, so the callback already sees the new
 * state.
 */
#include "platform/consent/consent_information.h"

#include <utility>

namespace plat::consent {

void ConsentInformation::Reset() {
    ++resets_;
    status_ = ConsentStatus::Unknown;
    canRequestAds_ = false;
}

// Moves the message out and empties the slot, so a scripted failure hits one request only; both
// form methods share one slot.
std::optional<FormError> ConsentInformation::Take(std::optional<std::string>& scripted) {
    if (!scripted) return std::nullopt;
    FormError e{1, std::move(*scripted)};
    scripted.reset();
    return e;
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters, Done done) {
    ++updates_;
    last_ = parameters;
    std::optional<FormError> error = Take(updateError_);
    std::function<void()> settle;
    if (!error) {
        const DebugGeography g = parameters.hasDebugSettings ? parameters.debugSettings.geography
                                                             : DebugGeography::Disabled;
        const bool regulated = g == DebugGeography::EEA || g == DebugGeography::RegulatedUSState;
        // The SDK's answers change when the update completes, not when it is asked for.
        settle = [this, regulated] {
            // A status already pinned or settled stays, and so does the can-request answer.
            if (status_ != ConsentStatus::Unknown) return;
            status_ = regulated ? ConsentStatus::Required : ConsentStatus::NotRequired;
            if (!regulated) canRequestAds_ = true;
        };
    }
    Answer(std::move(done), std::move(error), std::move(settle));
}

void ConsentInformation::LoadAndShowConsentFormIfRequired(Done done) {
    std::optional<FormError> error = Take(formError_);
    std::function<void()> settle;
    // The status counts as it is at the call: a form asked for while the first update is still
    // pending is not shown, yet done is answered without error.
    if (!error && status_ == ConsentStatus::Required) {
        ++formsShown_;
        // Either answer is a choice made: ads may be requested, personalised only on accept.
        settle = [this, accept = formAccepts_] {
            // On a refusal the status stays Required, so a later call shows the form again.
            if (accept) status_ = ConsentStatus::Obtained;
            canRequestAds_ = true;
        };
    }
    Answer(std::move(done), std::move(error), std::move(settle));
}

void ConsentInformation::ShowPrivacyOptionsForm(Done done) {
    std::optional<FormError> error = Take(formError_);
    if (!error) ++privacyFormsShown_;
    Answer(std::move(done), std::move(error));
}

void ConsentInformation::Answer(Done done, std::optional<FormError> error,
                                std::function<void()> settle) {
    // The request is still counted and its scripted error used up, but done never runs.
    if (silent_) return;
    pending_.push_back({engine_.GetTime().realTime + delay_, std::move(done), std::move(error),
                        std::move(settle)});
}

void ConsentInformation::Animate(float, float) {
    // The small margin absorbs rounding when a frame lands on the due time.
    const double now = engine_.GetTime().realTime + 1e-9;
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].due <= now) {
            // Taken out before settle runs; i stays put because the next entry moves into its
            // place.
            Pending p = std::move(pending_[i]);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            if (p.settle) p.settle();
            engine_.Post([done = std::move(p.done), error = std::move(p.error)] {
                if (done) done(error);
            });
        } else {
            ++i;
        }
    }
}

}  // namespace plat::consent

/*
 * Answers simulated dependency checks: each request is given its result and due time at once and
 * waits in pending_ until Animate finds it due and posts its callback to the engine.
 */
#include "platform/firebase/firebase_app.h"

#include <utility>

namespace plat {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing:
            return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    ++checksRequested_;
    // The settings are read when the check is requested, so later changes do not affect it. With
    // the defaults, a Fixable check requested at 10.0 is due at 10.0 + 0.2 + 1.0 = 11.2 and
    // answers Available.
    double seconds = checkSeconds;
    DependencyStatus status = DependencyStatus::Available;
    if (dependencies == Dependencies::Fixable) seconds += fixSeconds;
    if (dependencies == Dependencies::Missing) status = missingStatus;
    pending_.push_back({engine_.GetTime().realTime + seconds, status, std::move(done)});
}

void FirebaseApp::Animate(float, float) {
    // The small margin keeps rounding in the sums from delaying a due answer by a frame.
    const double now = engine_.GetTime().realTime + 1e-9;
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].due > now) {
            ++i;
            continue;
        }
        // The continuation resumes on the main thread, at the start of the next frame.
        engine_.Post([p = std::move(pending_[i])] {
            if (p.done) p.done(p.status);
        });
        // Erasing moves the next entry into slot i, so i is not advanced here.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace plat

#pragma once
// AttPermissionRequest: the app-wide answer to the platform's tracking-authorization request
// and the announcement that this step is complete. On Android it is inert: nothing starts
// its time-out, the step never completes and AuthorizationDenied stays false, so ad
// requests never see a denial. A platform that asks starts WaitForATTTimeout(), which
// completes the step after TIMEOUT_LIMIT unscaled seconds if nothing answered first.
#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/routines/routine.h"

namespace game {

class AttPermissionRequest : public eng::Component {
  public:
    static constexpr float TIMEOUT_LIMIT = 3.0f;
    static constexpr const char* ATT_DENIED_PREF_KEY = "ATT_AuthorizationDenied";

    static eng::PerEngine<eng::Event> OnAttUpdated;
    static eng::PerEngine<eng::Event> OnAttFailed;  // reserved; never raised
    static eng::PerEngine<bool> AuthorizationDenied;

    eng::Event onAttUpdated;
    bool _hasCompleted = false;

    eng::Routine WaitForATTTimeout();
    void CompleteATT();
};

}  // namespace game

/*
 * Ends the permission step once: the time-out routine adds up real frame time until the limit or
 * an earlier answer, and both ways of finishing meet in CompleteATT.
 */
#include "game/services/att_permission_request.h"

namespace game {

eng::PerEngine<eng::Event> AttPermissionRequest::OnAttUpdated;
eng::PerEngine<eng::Event> AttPermissionRequest::OnAttFailed;
eng::PerEngine<bool> AttPermissionRequest::AuthorizationDenied{false};

eng::Routine AttPermissionRequest::WaitForATTTimeout() {
    float t = 0;
    while (t < TIMEOUT_LIMIT && !_hasCompleted) {
        co_await eng::NextFrame();
        t += GetTime().realDeltaTime;
    }
    if (!_hasCompleted) CompleteATT();
}

void AttPermissionRequest::CompleteATT() {
    if (_hasCompleted) return;
    // Set before the events are raised, so a listener that calls CompleteATT again returns at
    // once.
    _hasCompleted = true;
    OnAttUpdated.Invoke();
    onAttUpdated.Invoke();
}

}  // namespace game

/*
 * Runs the Firebase dependency check and publishes its result. OnCreated claims Instance, opens
 * the start-up task and passes a callback to the check; OnDependencies records the status and, if
 * Firebase is available, raises the events. The task is finished last, so its continuations see
 * the final state.
 */
#include "game/services/firebase_initializer.h"

#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/singleton.h"
#include "platform/firebase/analytics.h"

namespace game {

eng::PerEngine<eng::Ref<FirebaseInitializer>> FirebaseInitializer::Instance;
eng::PerEngine<eng::Event> FirebaseInitializer::OnInitialized;

FirebaseTask FirebaseInitializer::WaitForFirebaseInitializedAsync() const {
    return started_ ? _initializeTask : FirebaseTask::Completed();
}

void FirebaseInitializer::OnCreated() {
    if (!eng::ClaimSingleton(Instance, *this)) return;
    // Replaces the default task, which is already completed: on that one Finish would do nothing
    // and continuations would run before the check ended.
    _initializeTask = FirebaseTask();
    started_ = true;
    eng::Ref<FirebaseInitializer> self(this);
    // Copies share one state, so the callback can end the task for those waiting even if this
    // component is gone by then.
    FirebaseTask task = _initializeTask;
    GetEngine().Get<plat::FirebaseApp>().CheckAndFixDependenciesAsync(
        [self, task](plat::DependencyStatus status) mutable {
            bool faulted = false;
            try {
                if (self) self->OnDependencies(status);
            } catch (const std::exception&) {
                // The start-up task ends as failed; the SDK's task logs nothing.
                faulted = true;
            }
            task.Finish(faulted);
        });
}

void FirebaseInitializer::OnDependencies(plat::DependencyStatus status) {
    _dependencyStatus = status;
    if (status != plat::DependencyStatus::Available) {
        eng::Log::Error("[Firebase] Could not resolve dependencies: " +
                        std::string(plat::DependencyStatusName(status)));
        // A normal return, so the task ends as completed and not as faulted; code that waits on it
        // must still ask FirebaseInitialized().
        return;
    }
    GetEngine().Get<plat::FirebaseAnalytics>().SetCollectionEnabled(true);
    // Set before the events, so a listener that asks FirebaseInitialized() gets true.
    firebaseInitialized_ = true;
    eng::Log::Info("[Firebase] Initialized successfully.");
    OnInitialized.Invoke();
    onInitialized.Invoke();
}

}  // namespace game

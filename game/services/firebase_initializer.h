#pragma once
// FirebaseInitializer: checks (and where it can, repairs) the Firebase dependencies in the
// background as soon as it is created, and announces when Firebase is usable. The first
// live initializer is Instance; a later copy destroys its object.
//
//   if (FirebaseInitializer::Instance && FirebaseInitializer::Instance->FirebaseInitialized())
//       ...;                                     // usable now
//   FirebaseInitializer::OnInitialized.AddListener(...);   // raised once when it becomes so
//
// A failed check is logged as an error with the status's name and leaves Firebase unusable
// for the run; nothing is retried.
#include "engine/core/event.h"
#include "engine/core/objects/component.h"
#include "engine/core/objects/per_engine.h"
#include "engine/core/objects/ref.h"
#include "game/services/firebase_task.h"
#include "platform/firebase/firebase_app.h"

namespace game {

class FirebaseInitializer : public eng::Component {
  public:
    static eng::PerEngine<eng::Ref<FirebaseInitializer>> Instance;
    static eng::PerEngine<eng::Event> OnInitialized;

    eng::Event onInitialized;
    plat::DependencyStatus _dependencyStatus = plat::DependencyStatus::UnavailableOther;
    FirebaseTask _initializeTask = FirebaseTask::Completed();

    bool FirebaseInitialized() const { return firebaseInitialized_; }
    // The start-up task, or a completed one when none was started.
    FirebaseTask WaitForFirebaseInitializedAsync() const;

    void OnCreated() override;

  private:
    void OnDependencies(plat::DependencyStatus status);

    bool firebaseInitialized_ = false;
    bool started_ = false;
};

}  // namespace game

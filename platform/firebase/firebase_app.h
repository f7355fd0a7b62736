#pragma once
// Firebase app start-up, simulated (engine.Get<plat::FirebaseApp>()): the dependency check
// that the game runs before it uses Firebase.
//
//   firebase.CheckAndFixDependenciesAsync([](plat::DependencyStatus s) { ... });
//
// The answer arrives on the main thread `checkSeconds` real seconds later. What the check
// finds is set by tests and the runner: everything present (Available), a problem the SDK
// repairs itself (answers Available, after `fixSeconds` more), or a missing part, answered
// with `missingStatus`.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace plat {

// The Firebase SDK's enumeration, spelled as it is (its names appear in the log).
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavilableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
std::string_view DependencyStatusName(DependencyStatus status);

class FirebaseApp : public eng::EngineSystem {
  public:
    enum class Dependencies { Available, Fixable, Missing };

    explicit FirebaseApp(eng::Engine& engine) : engine_(engine) {}

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    int ChecksRequested() const { return checksRequested_; }

    // Simulation.
    Dependencies dependencies = Dependencies::Available;
    DependencyStatus missingStatus = DependencyStatus::UnavilableMissing;
    double checkSeconds = 0.2;
    double fixSeconds = 1.0;

    void Animate(float gameDt, float realDt) override;

  private:
    struct Pending {
        double due;
        DependencyStatus status;
        std::function<void(DependencyStatus)> done;
    };
    eng::Engine& engine_;
    std::vector<Pending> pending_;
    int checksRequested_ = 0;
};

}  // namespace plat

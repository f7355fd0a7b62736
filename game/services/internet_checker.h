#pragma once
// InternetChecker: shows the no-internet panel while the device has no usable network (the
// platform's reachability flag, not a request to a server), checking every 2 s of game time.
// The panel's settings button opens the device's wireless settings through the Android
// bridge; when the app regains focus after that, the connection is checked again at once.
// Where the settings screen cannot be opened (any device without it, the desktop), one error
// is logged and the panel stays as it is.
#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/routine.h"

namespace game {

class InternetChecker : public eng::Component {
  public:
    static constexpr double kCheckPeriod = 2.0;

    eng::Ref<eng::SceneObject> noInternetPanel;
    bool wasInSettings = false;

    void CheckAndTogglePanel();
    void RecheckInternetNow() { CheckAndTogglePanel(); }
    void OpenNetworkSettings();
    eng::Routine CheckInternetRoutine();

    void OnFirstFrame() override;
    void OnAppFocus(bool focused) override;
};

}  // namespace game

/*
 * An endless routine, started on the first frame, polls the reachability flag and switches the
 * panel to match. A trip to the settings screen is remembered in wasInSettings, which the next
 * focus gain uses up to check ahead of the poll.
 */
#include "game/services/internet_checker.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/objects/scene_object.h"
#include "engine/device/device.h"
#include "platform/android/android_bridge.h"

namespace game {

void InternetChecker::CheckAndTogglePanel() {
    const bool offline =
        GetEngine().Get<eng::Device>().reachability == eng::Reachability::NotReachable;
    // Switches only on a difference, so a steady state does not switch the panel at each poll; an
    // unset panel is skipped.
    if (noInternetPanel && noInternetPanel->IsOn() != offline) noInternetPanel->SwitchOn(offline);
}

eng::Routine InternetChecker::CheckInternetRoutine() {
    for (;;) {
        CheckAndTogglePanel();
        co_await eng::WaitSeconds(kCheckPeriod);
    }
}

void InternetChecker::OpenNetworkSettings() {
    using plat::AndroidBridge;
    // Set before the launch, so a focus gain that follows finds it already true; the catch below
    // takes it back.
    wasInSettings = true;
    auto& jni = GetEngine().Get<AndroidBridge>();
    try {
        // The handles release themselves as the scope ends, also when a call throws.
        plat::JavaHandle activity =
            jni.GetStaticObject(jni.FindClass(AndroidBridge::kPlayerClass), "currentActivity");
        plat::JavaHandle intent =
            jni.NewObject(AndroidBridge::kIntent, {std::string(AndroidBridge::kWirelessSettings)});
        jni.Call(activity, "startActivity", {plat::JavaObjectId{intent.Id()}});
    } catch (const plat::JavaException& e) {
        eng::Log::Error(std::string("InternetChecker: cannot open the network settings: ") +
                        e.what());
        wasInSettings = false;
    }
}

void InternetChecker::OnFirstFrame() {
    StartRoutine(CheckInternetRoutine());
}

void InternetChecker::OnAppFocus(bool focused) {
    // Focus losses, and returns from anywhere but the settings, are left to the poll.
    if (!focused || !wasInSettings) return;
    wasInSettings = false;
    eng::Log::Info("Returned from settings, rechecking connection...");
    CheckAndTogglePanel();
}

}  // namespace game

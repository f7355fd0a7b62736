#pragma once
// AndroidBridge: the calls the game makes into the Android runtime (engine.Get<AndroidBridge>()),
// simulated. The platform flag `onAndroid` (default true) says whether they are possible:
// off Android each call logs an error and fails (false, 0, or a denied permission).
//
//   if (bridge.SdkInt() >= 33 && !bridge.HasPermission(AndroidBridge::kPostNotifications))
//       bridge.RequestPermission(AndroidBridge::kPostNotifications, [](bool granted) { ... });
//
// A permission request is answered with `permissionAnswer` at the start of the next frame
// (through Engine::Post), as the system dialog's answer arrives later on a device; a grant
// is remembered, so HasPermission sees it from then on.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

class AndroidBridge {
  public:
    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* kWirelessSettings = "android.settings.WIRELESS_SETTINGS";

    explicit AndroidBridge(Engine& engine) : engine_(engine) {}

    bool onAndroid = true;
    bool permissionAnswer = true;  // what the user answers the next permission dialog

    // The API level (the Device's androidSdk); 0 off Android.
    int SdkInt();
    bool HasPermission(std::string_view permission);
    void RequestPermission(std::string permission, std::function<void(bool granted)> done);
    // Starts the activity for an intent action; recorded. False off Android or for an empty action.
    bool StartActivity(std::string intentAction);

    void Grant(std::string permission) { granted_.insert(std::move(permission)); }
    void Revoke(std::string_view permission);
    const std::vector<std::string>& RequestedPermissions() const { return requested_; }
    const std::vector<std::string>& StartedActivities() const { return started_; }

  private:
    bool Available(std::string_view call);

    Engine& engine_;
    std::set<std::string, std::less<>> granted_;
    std::vector<std::string> requested_;
    std::vector<std::string> started_;
};

}  // namespace eng

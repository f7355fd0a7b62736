/*
 * Simulates calls into the Android runtime, recording them instead of acting. The queries and
 * requests first pass Available, which logs and refuses off Android. Granted permissions sit in
 * one set that a positive answer adds to, Revoke removes from and HasPermission reads.
 */
#include "engine/device/android_bridge.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"

namespace eng {

bool AndroidBridge::Available(std::string_view call) {
    if (onAndroid) return true;
    Log::Error("AndroidBridge." + std::string(call) + ": not running on Android");
    return false;
}

int AndroidBridge::SdkInt() {
    return Available("SdkInt") ? engine_.Get<Device>().androidSdk : 0;
}

bool AndroidBridge::HasPermission(std::string_view permission) {
    return Available("HasPermission") && granted_.contains(permission);
}

void AndroidBridge::RequestPermission(std::string permission, std::function<void(bool)> done) {
    // The answer is settled at call time; changing permissionAnswer before the next frame does not
    // alter it. Off Android, done still runs, with false, and nothing is recorded.
    bool answer = false;
    if (Available("RequestPermission")) {
        requested_.push_back(permission);
        answer = granted_.contains(permission) || permissionAnswer;
    }
    // The answer comes on the next frame; `this` lives as long as the engine that runs it.
    engine_.Post([this, permission = std::move(permission), answer, done = std::move(done)] {
        // Stored before the callback, so HasPermission called inside done already sees the grant.
        if (answer) granted_.insert(permission);
        if (done) done(answer);
    });
}

bool AndroidBridge::StartActivity(std::string intentAction) {
    if (!Available("StartActivity")) return false;
    if (intentAction.empty()) {
        Log::Error("AndroidBridge.StartActivity: no intent action");
        return false;
    }
    started_.push_back(std::move(intentAction));
    return true;
}

void AndroidBridge::Revoke(std::string_view permission) {
    if (auto it = granted_.find(permission); it != granted_.end()) granted_.erase(it);
}

}  // namespace eng

/*
 * Runs one routine from the first frame: the permission where it is needed, then the channel, then
 * one scheduled notification for each list entry that is set. Registration and scheduling both
 * read channelId, so it must not change between the two. Apart from that, a listener added in
 * OnEnabled and removed in OnDisabled reacts to notifications that arrive while the component is
 * enabled.
 */
#include "game/services/notification_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "platform/android/android_bridge.h"
#include "platform/notifications/local_notifications.h"

namespace game {

namespace {
using plat::AndroidBridge;
}

eng::Routine NotificationManager::CheckAndRequestNotificationPermission() {
    // The version test comes first, so on older systems the permission is not looked up and the
    // routine goes straight to the channel.
    if (IsAndroid13OrHigher() && !HasNotificationPermission()) {
        RequestNotificationPermission();
        co_await eng::WaitSeconds(3);  // the system's dialog is up meanwhile
        // A dialog still unanswered at this point counts as a denial too: the routine ends without
        // scheduling.
        if (!HasNotificationPermission()) {
            eng::Log::Info("User denied notification permission.");
            co_return;
        }
    }
    // The channel must come first, because Android 8 and later do not show a notification posted
    // to a channel that does not exist.
    SetupNotificationChannel();
    ScheduleNotifications();
}

bool NotificationManager::IsAndroid13OrHigher() {
    auto& jni = GetEngine().Get<AndroidBridge>();
    // Android 13 is API level 33, so 32 gives false and 33 gives true.
    return jni.GetStaticInt(jni.FindClass(AndroidBridge::kBuildVersion), "SDK_INT") > 32;
}

bool NotificationManager::HasNotificationPermission() {
    auto& jni = GetEngine().Get<AndroidBridge>();
    plat::JavaHandle activity =
        jni.GetStaticObject(jni.FindClass(AndroidBridge::kPlayerClass), "currentActivity");
    // The argument carries only the handle's id, so activity has to stay in scope until the call
    // returns.
    return jni.CallStaticInt(jni.FindClass(AndroidBridge::kContextCompat), "checkSelfPermission",
                             {plat::JavaObjectId{activity.Id()}, std::string(kPermission)}) ==
           AndroidBridge::kPermissionGranted;
}

void NotificationManager::RequestNotificationPermission() {
    auto& jni = GetEngine().Get<AndroidBridge>();
    plat::JavaHandle activity =
        jni.GetStaticObject(jni.FindClass(AndroidBridge::kPlayerClass), "currentActivity");
    // Only starts the request; the answer is not read here, which is why the routine looks at the
    // permission again later.
    jni.Call(activity, "requestPermissions", {std::vector<std::string>{kPermission}, kRequestCode});
}

void NotificationManager::SetupNotificationChannel() {
    plat::NotificationChannel channel;
    channel.id = channelId;
    channel.name = channelName;
    channel.description = channelDescription;
    channel.importance = 3;
    channel.enableVibration = true;
    GetEngine().Get<plat::LocalNotifications>().RegisterChannel(channel);
}

void NotificationManager::ScheduleNotifications() {
    auto& service = GetEngine().Get<plat::LocalNotifications>();
    for (std::size_t i = 0; i < notifications.size(); ++i) {
        const NotificationData* entry = notifications[i].Get();
        // An empty entry is skipped but keeps its index, so the ids of later entries do not shift:
        // with entry 1 empty, entries 0 and 2 get 1000 and 1002.
        if (!entry) continue;
        plat::Notification n;
        n.title = entry->title;
        n.text = entry->message;
        // The delay is turned into an absolute time in seconds: 1 h 30 min 10 s gives Now() +
        // 5410.
        n.fireTime = service.Now() + entry->DelaySeconds();
        service.Schedule(n, channelId, kFirstEntryId + static_cast<int>(i));
        eng::Log::Info("Scheduled notification: " + n.title + " at " +
                       plat::LocalNotifications::FormatTime(n.fireTime));
    }
}

void NotificationManager::OnNotificationReceived(const plat::Notification& data) {
    eng::Log::Info("Notification received: " + data.title);
    GetEngine().Get<eng::Device>().Vibrate();
}

void NotificationManager::OnEnabled() {
    // The listener tests this reference on each call instead of relying on a raw this pointer.
    eng::Ref<NotificationManager> self(this);
    subscription_ = GetEngine().Get<plat::LocalNotifications>().AddReceivedListener(
        [self](const plat::Notification& n) {
            if (self) self->OnNotificationReceived(n);
        });
}

void NotificationManager::OnDisabled() {
    // Zero stands for no subscription, so a second call removes nothing.
    if (subscription_)
        GetEngine().Get<plat::LocalNotifications>().RemoveReceivedListener(subscription_);
    subscription_ = 0;
}

void NotificationManager::OnFirstFrame() {
    StartRoutine(CheckAndRequestNotificationPermission());
}

}  // namespace game

#pragma once
// NotificationManager: schedules the game's reminders. On Android 13 and later it first
// makes sure the app holds the notification permission (asking once, then looking again
// 3 s of game time later); then it registers its channel and schedules every entry of its
// list at the entry's delay from now. Each entry has one pending notification: scheduling it
// again (every start of the game) replaces the earlier copy instead of adding one.
// While the app runs, an arriving notification is logged and the device vibrates.
// A failing runtime-bridge call ends the routine (logged by the engine); nothing is
// registered or scheduled then.
#include <string>
#include <vector>

#include "engine/core/objects/component.h"
#include "engine/core/objects/ref.h"
#include "engine/core/routines/routine.h"
#include "game/services/notification_data.h"

namespace plat {
struct Notification;
}

namespace game {

class NotificationManager : public eng::Component {
  public:
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
    static constexpr int kRequestCode = 1001;
    // Entry i of the list is pending under the id kFirstEntryId + i.
    static constexpr int kFirstEntryId = 1000;

    std::string channelId = "game_channel";
    std::string channelName = "Game Notifications";
    std::string channelDescription = "Notifications for reminders and rewards";
    std::vector<eng::Ref<NotificationData>> notifications;

    eng::Routine CheckAndRequestNotificationPermission();
    bool IsAndroid13OrHigher();
    bool HasNotificationPermission();
    void RequestNotificationPermission();
    void SetupNotificationChannel();
    void ScheduleNotifications();
    void OnNotificationReceived(const plat::Notification& data);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;

  private:
    std::uint64_t subscription_ = 0;
};

}  // namespace game

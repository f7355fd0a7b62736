#pragma once
// The Android local-notification service, simulated (engine.Get<plat::LocalNotifications>()).
// The device keeps scheduled notifications across app runs: with a file (Open), the pending
// list is kept there, so a relaunched game sees what an earlier run scheduled.
//
//   notifications.RegisterChannel({.id = "game_channel", .name = "Game Notifications", ...});
//   notifications.Schedule({.title = "Come back", .fireTime = notifications.Now() + 3600},
//                          "game_channel", /*id=*/1);   // replaces a pending id 1
//   notifications.AddReceivedListener([](const Notification& n) { ... });
//
// Time is the device's clock in seconds since the epoch: the system clock when the service
// was made, advanced by the engine's real time. A notification fires when its time comes:
// while the app runs, the received listeners hear it on the main thread; one that came due
// while the app was not running was shown by the system and is gone when the app opens.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace plat {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;  // none 0, low 2, default 3, high 4
    bool enableVibration = false;
    std::string group;
    std::vector<std::int64_t> vibrationPattern;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    int lockScreenVisibility = 0;  // private 0
};

struct Notification {
    std::string title;
    std::string text;
    double fireTime = 0;  // device clock, seconds since the epoch
    std::string smallIcon;
    double repeatInterval = 0;  // 0: no repeat
    std::string group;
    int style = 0;
};

struct PendingNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

class LocalNotifications : public eng::EngineSystem {
  public:
    using Listener = std::function<void(const Notification&)>;

    explicit LocalNotifications(eng::Engine& engine);

    // Keeps the pending list in `file` (read now, written on every change). A file that
    // cannot be read is reported once and the list starts empty.
    bool Open(const std::filesystem::path& file);

    double Now() const;
    // Sets the wall clock (seconds since the epoch) to read `epochSeconds` now, as the
    // harness does for a run that must print the same times every time.
    void SetNow(double epochSeconds);
    // "yyyy-MM-dd HH:mm:ss" in local time.
    static std::string FormatTime(double epochSeconds);

    void RegisterChannel(const NotificationChannel& channel);
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // Schedules on a registered or unregistered channel (the system drops the latter when it
    // fires); an id already pending is replaced. Returns the id.
    int Schedule(const Notification& n, std::string_view channelId, int id);
    // Schedules under a fresh id.
    int Schedule(const Notification& n, std::string_view channelId);
    void Cancel(int id);
    const std::vector<PendingNotification>& Pending() const { return pending_; }

    std::uint64_t AddReceivedListener(Listener fn);
    void RemoveReceivedListener(std::uint64_t id);
    std::size_t ReceivedListenerCount() const { return listeners_.size(); }
    // A notification arrives now, while the app runs (delivered on the next frame).
    void Arrive(Notification n);

    // Shown by the system (fired), in order.
    const std::vector<Notification>& Delivered() const { return delivered_; }

    void Animate(float gameDt, float realDt) override;

  private:
    void Save();
    void Deliver(Notification n);

    eng::Engine& engine_;
    double epochBase_ = 0;
    std::filesystem::path file_;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
    std::vector<Notification> delivered_;
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
    std::uint64_t nextListener_ = 1;
    int nextId_ = 1;
};

}  // namespace plat

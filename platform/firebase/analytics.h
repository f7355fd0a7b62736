#pragma once
// The Firebase Analytics stand-in: records every event the game logs, with its parameters,
// in order. Tests and the runner read the record; an observer feeds the runner's timeline.
// With a queue attached (the app attaches one beside the preference store), every event
// also goes, with its timestamp and session, to the durable local queue that uploads it.
// Reached as engine.Get<plat::FirebaseAnalytics>().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/reflect/value.h"

namespace plat {

class AnalyticsQueue;

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, eng::Value>> params;
};

class FirebaseAnalytics {
  public:
    using Params = std::vector<std::pair<std::string, eng::Value>>;

    FirebaseAnalytics();
    ~FirebaseAnalytics();
    FirebaseAnalytics(const FirebaseAnalytics&) = delete;
    FirebaseAnalytics& operator=(const FirebaseAnalytics&) = delete;

    void AttachQueue(std::unique_ptr<AnalyticsQueue> queue);
    AnalyticsQueue* Queue() const { return queue_.get(); }
    // The session of the last event: the wall-clock milliseconds at which it started.
    std::int64_t Session() const { return session_; }

    void LogEvent(std::string_view name, Params params = {});
    void SetUserProperty(std::string_view name, std::string_view value);
    void SetCollectionEnabled(bool on) { collectionEnabled_ = on; }
    // A session ends after this many seconds without an event (the SDK's default: 30 min).
    void SetSessionTimeoutDuration(double seconds) { sessionTimeout_ = seconds; }
    double SessionTimeoutDuration() const { return sessionTimeout_; }
    bool CollectionEnabled() const { return collectionEnabled_; }

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    std::size_t Count(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& UserProperties() const {
        return userProperties_;
    }
    void Clear() { events_.clear(); }

    std::function<void(const AnalyticsEvent&)> observer;

  private:
    bool collectionEnabled_ = true;
    double sessionTimeout_ = 30 * 60;
    std::int64_t session_ = 0;
    std::int64_t lastEventMs_ = 0;
    std::unique_ptr<AnalyticsQueue> queue_;
    std::vector<AnalyticsEvent> events_;
    std::vector<std::pair<std::string, std::string>> userProperties_;
};

}  // namespace plat

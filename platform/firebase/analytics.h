#pragma once
// The Firebase Analytics stand-in: records every event the game logs, with its parameters,
// in order. Tests and the runner read the record; an observer feeds the runner's timeline.
// Reached as engine.Get<plat::FirebaseAnalytics>().
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/value.h"

namespace plat {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, eng::Value>> params;
};

class FirebaseAnalytics {
  public:
    using Params = std::vector<std::pair<std::string, eng::Value>>;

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
    std::vector<AnalyticsEvent> events_;
    std::vector<std::pair<std::string, std::string>> userProperties_;
};

}  // namespace plat

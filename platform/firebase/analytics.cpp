/*
 * Keeps the logged events and user properties in memory, and passes each event that LogEvent
 * accepts first to the attached queue, if there is one, and then to the observer.
 */
#include "platform/firebase/analytics.h"

#include <algorithm>
#include <chrono>

#include "platform/firebase/analytics_queue.h"

namespace plat {

// Defined here, where AnalyticsQueue is a complete type, because queue_ must be able to delete it.
FirebaseAnalytics::FirebaseAnalytics() = default;
FirebaseAnalytics::~FirebaseAnalytics() = default;

void FirebaseAnalytics::AttachQueue(std::unique_ptr<AnalyticsQueue> queue) {
    queue_ = std::move(queue);
}

void FirebaseAnalytics::LogEvent(std::string_view name, Params params) {
    // With collection switched off the SDK drops events, as the real one does.
    if (!collectionEnabled_) return;
    events_.push_back({std::string(name), std::move(params)});
    // The session is updated only while a queue is attached. With the default time-out of 1800 s,
    // a gap of exactly 1,800,000 ms continues the session and 1,800,001 ms starts a new one.
    if (queue_) {
        using namespace std::chrono;
        const auto now =
            duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        // A new session starts after the time-out without events.
        if (session_ == 0 || now - lastEventMs_ > static_cast<std::int64_t>(sessionTimeout_ * 1000))
            session_ = now;
        lastEventMs_ = now;
        queue_->Record({0, now, session_, events_.back()});
    }
    if (observer) observer(events_.back());
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    for (auto& [k, v] : userProperties_) {
        if (k == name) {
            v = std::string(value);
            return;
        }
    }
    userProperties_.emplace_back(std::string(name), std::string(value));
}

std::size_t FirebaseAnalytics::Count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

}  // namespace plat

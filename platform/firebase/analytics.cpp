#include "platform/firebase/analytics.h"

#include <algorithm>

namespace plat {

void FirebaseAnalytics::LogEvent(std::string_view name, Params params) {
    // With collection switched off the SDK drops events, as the real one does.
    if (!collectionEnabled_) return;
    events_.push_back({std::string(name), std::move(params)});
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

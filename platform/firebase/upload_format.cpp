/*
 * Turns a queued event into the JSON object that is uploaded, and turns a refusal's Retry-After
 * text into a wait. Both functions depend only on their arguments, except that a date is measured
 * against the system clock.
 */
#include "platform/firebase/upload_format.h"

#include <algorithm>
#include <ctime>

#include "engine/core/reflect/value.h"

namespace plat {

nlohmann::ordered_json EventJson(const QueuedEvent& e, const std::string& installation) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : e.event.params) {
        // The stored kind picks the JSON type, so a bool stays true or false and a float is
        // widened to double. A key that occurs twice keeps its first position and takes the last
        // value.
        if (auto* i = std::get_if<int>(&v))
            params[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            params[k] = static_cast<double>(*f);
        else if (auto* b = std::get_if<bool>(&v))
            params[k] = *b;
        else if (auto* s = std::get_if<std::string>(&v))
            params[k] = *s;
        else
            params[k] = eng::ToString(v);
    }
    return {{"id", e.id},           {"uid", installation + "-" + std::to_string(e.id)},
            {"name", e.event.name}, {"timestamp_ms", e.timeMs},
            {"session", e.session}, {"params", std::move(params)}};
}

std::optional<std::chrono::milliseconds> RetryAfter(int status, std::string value) {
    if ((status != 429 && status != 503) || value.empty()) return std::nullopt;
    const auto first = value.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    // Strips the padding: " 120\r" becomes "120" and gives 120 seconds.
    value = value.substr(first, value.find_last_not_of(" \t\r") - first + 1);
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Ten or more digits never reach stoll, which throws on a number out of range.
        if (value.size() > 9) return std::chrono::hours(24 * 365);  // far beyond any ceiling
        return std::chrono::seconds(std::stoll(value));
    }
    std::tm tm{};
    const char* end = strptime(value.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm);
    if (!end || *end != '\0') return std::nullopt;
    // In seconds: a date far ahead would overflow the clock's own resolution.
    const auto wait =
        static_cast<long long>(timegm(&tm)) - static_cast<long long>(std::time(nullptr));
    // A date already past gives a wait of zero, and one further ahead than 365 days is cut to
    // that.
    return std::chrono::seconds(std::clamp<long long>(wait, 0, 365LL * 24 * 3600));
}

}  // namespace plat

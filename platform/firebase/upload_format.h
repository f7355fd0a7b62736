#pragma once
// What the analytics upload says and reads, the same in every build: an event as the
// collector receives it, and the wait a refusal asks for.
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/firebase/analytics_store.h"

namespace plat {

// One queued event as sent: its id, the uid a collector deduplicates on
// ("<installation>-<id>"), name, time, session and parameters.
nlohmann::ordered_json EventJson(const QueuedEvent& e, const std::string& installation);

// The wait a 429 or 503 asks for in its Retry-After value (delta-seconds or an HTTP date);
// empty when absent or unreadable, so the back-off applies.
std::optional<std::chrono::milliseconds> RetryAfter(int status, std::string value);

}  // namespace plat

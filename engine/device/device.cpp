/*
 * Backs the simulated device: URLs are only recorded, and the date starts from the system clock.
 * SetLocalDate replaces that date only after IsCalendarDate has accepted the text.
 */
#include "engine/device/device.h"

#include <chrono>
#include <ctime>

namespace eng {

Device::Device() : localDate(TodayLocalDate()) {}

void Device::OpenUrl(std::string url) {
    openedUrls.push_back(std::move(url));
}

bool Device::SetLocalDate(std::string_view date) {
    if (!IsCalendarDate(date)) return false;
    localDate = std::string(date);
    return true;
}

std::string TodayLocalDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Checks the shape first, then the calendar: 2024-2-9 fails on its length, while 2023-02-29 has
// the right shape and is turned down by ok().
bool IsCalendarDate(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    // Where year, month and day start in yyyy-MM-dd and how long each is; the size check above
    // keeps these indexes in range.
    const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            parts[p] = parts[p] * 10 + (s[i] - '0');
        }
    }
    const std::chrono::year_month_day ymd{std::chrono::year(parts[0]),
                                          std::chrono::month(static_cast<unsigned>(parts[1])),
                                          std::chrono::day(static_cast<unsigned>(parts[2]))};
    return ymd.ok();
}

const char* ReachabilityName(Reachability r) {
    switch (r) {
        case Reachability::NotReachable:
            return "none";
        case Reachability::Carrier:
            return "carrier";
        case Reachability::LocalNetwork:
            return "lan";
    }
    // Reached only by a value that matches none of the enumerators.
    return "none";
}

}  // namespace eng
